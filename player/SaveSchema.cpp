#include "player/SaveSchema.h"

#include <initializer_list>
#include <utility>

namespace save_schema {
namespace {

using platform::nrbf::ClassInfo;
using platform::nrbf::MemberType;
using platform::nrbf::PrimitiveType;

constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

using Members = std::initializer_list<std::pair<const char*, MemberType>>;

ClassInfo GameClass(std::string_view name, std::initializer_list<Members> parts) {
  ClassInfo info{std::string(name), std::string(kLibrary), {}, {}};
  for (const Members& members : parts) {
    for (const auto& [member, type] : members) {
      info.memberNames.emplace_back(member);
      info.memberTypes.push_back(type);
    }
  }
  return info;
}

// The base class's members come first, as the records declare them.
Members RoleMembers() {
  static const Members members = {
      {"roleId", Int()},
      {"roleLevel", Int()},
      {"experience", Int()},
      {"liliang", Int()},
      {"tipo", Int()},
      {"shenfa", Int()},
      {"point", Int()},
      {"wuqi", Record("EquipItem")},
      {"fangju", Record("EquipItem")},
      {"xiezi", Record("EquipItem")},
      {"shipin1", Record("EquipItem")},
      {"shipin2", Record("EquipItem")},
      {"miji1", Int()},
      {"miji2", Int()},
      {"miji3", Int()},
      {"miji4", Int()},
      {"miji5", Int()},
  };
  return members;
}

Members ItemMembers() {
  static const Members members = {
      {"itemId", Int()},
      {"itemLevel", Enum("ItemLevel")},
      {"itemType", Enum("ItemType")},
      {"itemCount", Int()},
      {"isLocked", Bool()},
  };
  return members;
}

}  // namespace

std::string IntListName() {
  return std::string(kListPrefix) + "System.Int32, " + std::string(kSystemLibrary) + "]]";
}

std::string ListName(std::string_view elementClass) {
  return std::string(kListPrefix) + std::string(elementClass) + ", " + std::string(kLibrary) + "]]";
}

MemberType Int() {
  return MemberType::Primitive(PrimitiveType::Int32);
}
MemberType Bool() {
  return MemberType::Primitive(PrimitiveType::Boolean);
}
MemberType Text() {
  return MemberType::String();
}
MemberType Enum(std::string_view name) {
  return MemberType::Class(std::string(name), std::string(kLibrary));
}
MemberType Record(std::string_view name) {
  return MemberType::Class(std::string(name), std::string(kLibrary));
}
MemberType IntList() {
  return MemberType::SystemClass(IntListName());
}
MemberType List(std::string_view elementClass) {
  return MemberType::SystemClass(ListName(elementClass));
}
MemberType IntArray() {
  return MemberType::PrimitiveArray(PrimitiveType::Int32);
}

ClassInfo EnumClass(std::string_view name) {
  return GameClass(name, {{{kEnumValue.data(), Int()}}});
}

ClassInfo IntListClass() {
  return ClassInfo{IntListName(), "", {"_items", "_size", "_version"}, {IntArray(), Int(), Int()}};
}

ClassInfo ListClass(std::string_view elementClass) {
  MemberType items = MemberType::Class(std::string(elementClass) + "[]", std::string(kLibrary));
  return ClassInfo{ListName(elementClass), "", {"_items", "_size", "_version"}, {items, Int(), Int()}};
}

ClassInfo SaveClass() {
  return GameClass("Save", {{
                               {"uniqueId", Text()},
                               {"jinqian", Int()},
                               {"isJiasu", Bool()},
                               {"level", Int()},
                               {"overLevels", IntList()},
                               {"overJianghus", IntList()},
                               {"unlockDuihuanIds", IntList()},
                               {"unlockBuildIds", IntList()},
                               {"buduis", List("Budui")},
                               {"builtIds", IntList()},
                               {"battleRoleIds", IntArray()},
                               {"buduiRoleIds", IntList()},
                               {"importantHp", Int()},
                               {"importantDef", Int()},
                               {"importantXunlianLevel", Int()},
                               {"importantBuduiCount", Int()},
                               {"importantBuduiAtk", Int()},
                               {"importantBuduiHp", Int()},
                               {"importantBuduiDef", Int()},
                               {"importantBuduiAtkSpeed", Int()},
                               {"player", Record("Player")},
                               {"roles", List("Role")},
                               {"messages", IntList()},
                               {"redMessages", IntList()},
                               {"equipItems", List("EquipItem")},
                               {"propItems", List("PropItem")},
                               {"gemstoneItems", List("GemstoneItem")},
                               {"mijiItems", List("MijiItem")},
                               {"setting", Record("Setting")},
                               {"adData", Record("AdData")},
                           }});
}

ClassInfo RoleClass() {
  return GameClass("Role", {RoleMembers()});
}

ClassInfo PlayerClass() {
  return GameClass("Player", {RoleMembers(), {{"roleName", Text()}, {"talentId", Int()}}});
}

ClassInfo BuduiClass() {
  return GameClass("Budui", {{{"roleId", Int()}, {"lv", Int()}, {"autoZhaomu", Bool()}}});
}

ClassInfo ItemClass(std::string_view name) {
  return GameClass(name, {ItemMembers()});
}

ClassInfo MijiItemClass() {
  return GameClass("MijiItem", {ItemMembers(), {{"skillId", Int()}}});
}

ClassInfo EquipItemClass() {
  return GameClass("EquipItem", {ItemMembers(),
                                 {
                                     {"equipType", Enum("EquipType")},
                                     {"atkType", Enum("AtkType")},
                                     {"level", Int()},
                                     {"fixValue", Int()},
                                     {"identifyType", Enum("IdentifyType")},
                                     {"slotDatas", List("SlotData")},
                                     {"randomPassives", List("Passive")},
                                     {"identifyRoleId", Int()},
                                     {"identifyPassive", Record("Passive")},
                                     {"qianghuaLevel", Int()},
                                 }});
}

ClassInfo SlotDataClass() {
  return GameClass("SlotData", {{{"itemId", Int()}, {"passive", Record("Passive")}}});
}

ClassInfo PassiveClass() {
  return GameClass("Passive", {{{"PassiveType", Enum("PassiveType")}, {"Value", Int()}}});
}

ClassInfo SettingClass() {
  return GameClass("Setting", {{
                                  {"cancelTrueBattle", Bool()},
                                  {"autoLevelUp", Bool()},
                                  {"showHp", Bool()},
                                  {"showSkill", Bool()},
                                  {"showDamage", Bool()},
                                  {"autoZhaomu", Bool()},
                                  {"sellAllProp", Bool()},
                                  {"sellAllGemstone", Bool()},
                                  {"sellAllMiji", Bool()},
                                  {"sellAllEquip", Bool()},
                                  {"sellAllLevel0", Bool()},
                                  {"sellAllLevel1", Bool()},
                                  {"sellAllLevel2", Bool()},
                                  {"sellAllLevel3", Bool()},
                                  {"sellAllLevel4", Bool()},
                                  {"sellAllLevel5", Bool()},
                                  {"autoSellLevel0", Bool()},
                                  {"autoSellLevel1", Bool()},
                                  {"autoSellLevel2", Bool()},
                                  {"autoSellLevel3", Bool()},
                                  {"autoSellLevel4", Bool()},
                                  {"autoSellLevel5", Bool()},
                                  {"equipWindowSortType", Enum("EquipWindowSortType")},
                                  {"hujian", Bool()},
                              }});
}

ClassInfo AdDataClass() {
  return GameClass("AdData", {{
                                 {"RefreshTime", Int()},
                                 {"AdTime1", Int()},
                                 {"AdTime2", Int()},
                                 {"AdTime3", Int()},
                                 {"AdTime4", Int()},
                                 {"Libao1", Bool()},
                             }});
}

}  // namespace save_schema
