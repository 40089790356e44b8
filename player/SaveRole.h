#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/EquipItem.h"

// A hero owned by the player. Worn pieces are shared with whoever moves them (bag, forging),
// so a slot holds the piece itself; null for an empty slot.
struct Role {
  Role() = default;
  Role(const Role&) = default;
  Role(Role&&) = default;
  Role& operator=(const Role&) = default;
  Role& operator=(Role&&) = default;
  virtual ~Role() = default;

  int32_t roleId = 0;
  int32_t roleLevel = 0;
  // Gathered toward the next level.
  int32_t experience = 0;
  // Attribute points spent on 力量, 体魄 and 身法, and those not yet spent.
  int32_t liliang = 0;
  int32_t tipo = 0;
  int32_t shenfa = 0;
  int32_t point = 0;
  std::shared_ptr<EquipItem> wuqi;
  std::shared_ptr<EquipItem> fangju;
  std::shared_ptr<EquipItem> xiezi;
  std::shared_ptr<EquipItem> shipin1;
  std::shared_ptr<EquipItem> shipin2;
  // Item ids of the manuals in the five manual slots; 0 or less for none.
  int32_t miji1 = 0;
  int32_t miji2 = 0;
  int32_t miji3 = 0;
  int32_t miji4 = 0;
  int32_t miji5 = 0;

  // Equal content, worn pieces compared piece by piece.
  bool operator==(const Role& other) const;
};

// The player's own character.
struct Player : Role {
  std::string roleName;
  // 0 for none.
  int32_t talentId = 0;

  bool operator==(const Player&) const = default;
};
