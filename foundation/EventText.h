#pragma once

#include <string_view>

// Names of the event-bus events; each value is its own field name. Emitters and listeners use these,
// never free text. Payload conventions: saved-game records by pointer (Role*, Item*, Budui*),
// components by engine::Ref, ids as int, enumerations by value, nothing for "none".
struct EventText {
  static constexpr std::string_view PromptItemRecycle = "PromptItemRecycle";
  static constexpr std::string_view SwithchEquip = "SwithchEquip";
  static constexpr std::string_view RoleItemClick = "RoleItemClick";
  static constexpr std::string_view RefreshMessagePoint = "RefreshMessagePoint";
  static constexpr std::string_view JianghuRefresh = "JianghuRefresh";
  static constexpr std::string_view ItemWindowItemClick = "ItemWindowItemClick";
  static constexpr std::string_view EquipWindowItemClick = "EquipWindowItemClick";
  static constexpr std::string_view ItemListWindowItemClick = "ItemListWindowItemClick";
  static constexpr std::string_view DuanzaoWindowItemClick = "DuanzaoWindowItemClick";
  static constexpr std::string_view KuojianItemClick = "KuojianItemClick";
  static constexpr std::string_view XunlianItemClick = "XunlianItemClick";
  static constexpr std::string_view ImportantLevelUpClick = "ImportantLevelUpClick";
  static constexpr std::string_view XunfangItemClick = "XunfangItemClick";
  static constexpr std::string_view DuihuanItemClick = "DuihuanItemClick";
  static constexpr std::string_view RefreshItem = "RefreshItem";
  static constexpr std::string_view RefreshPlayerRoleId = "RefreshPlayerRoleId";
  static constexpr std::string_view XiakeWindowItemClick = "XiakeWindowItemClick";
  static constexpr std::string_view EquipListWindowItemClick = "EquipListWindowItemClick";
  static constexpr std::string_view ZhenrongWindowItemClick = "ZhenrongWindowItemClick";
  static constexpr std::string_view BuduiItemClick = "BuduiItemClick";
  static constexpr std::string_view RemoveRoleClick = "RemoveRoleClick";
  static constexpr std::string_view AutoZhaomuClick = "AutoZhaomuClick";
  static constexpr std::string_view ChooseSkillItem = "ChooseSkillItem";
  static constexpr std::string_view BattleRoleIconClick = "BattleRoleIconClick";
  static constexpr std::string_view SelectRoleClick = "SelectRoleClick";
  static constexpr std::string_view CreateBudui = "CreateBudui";
  static constexpr std::string_view BattleRoleDead = "BattleRoleDead";
  static constexpr std::string_view BattleZhaohui = "BattleZhaohui";
  static constexpr std::string_view RefreshShoAdIcon = "RefreshShoAdIcon";
};
