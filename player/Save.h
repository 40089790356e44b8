#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/EquipItem.h"
#include "data/GemstoneItem.h"
#include "data/MijiItem.h"
#include "data/PropItem.h"
#include "player/SaveAdData.h"
#include "player/SaveBudui.h"
#include "player/SaveRole.h"
#include "player/SaveSetting.h"

// The player's whole progress, written whole to the saved-game file. Fields keep the order the
// file holds them in. Entries that screens and operations pass around (heroes, troops, bag
// entries) are shared objects, as the running game refers to them by identity.
struct Save {
  // A GUID in its 36-character text form, made with the save.
  std::string uniqueId;
  int32_t jinqian = 0;
  // The player's chosen battle speed: true plays at double speed.
  bool isJiasu = false;
  // The main-line wave fought next.
  int32_t level = 0;
  // Main-line levels cleared, each once, in clear order; the last is the progress mark.
  std::vector<int32_t> overLevels;
  std::vector<int32_t> overJianghus;
  std::vector<int32_t> unlockDuihuanIds;
  std::vector<int32_t> unlockBuildIds;
  std::vector<std::shared_ptr<Budui>> buduis;
  std::vector<int32_t> builtIds;
  // The battle formation: a role id per slot, 0 for an empty slot.
  std::array<int32_t, 5> battleRoleIds{};
  std::vector<int32_t> buduiRoleIds;
  // Levels of the eight base upgrades.
  int32_t importantHp = 0;
  int32_t importantDef = 0;
  int32_t importantXunlianLevel = 0;
  int32_t importantBuduiCount = 0;
  int32_t importantBuduiAtk = 0;
  int32_t importantBuduiHp = 0;
  int32_t importantBuduiDef = 0;
  int32_t importantBuduiAtkSpeed = 0;
  std::shared_ptr<::Player> player;
  // Recruited heroes; the player's character is not among them.
  std::vector<std::shared_ptr<Role>> roles;
  // Unread message ids, newest first, and those already read.
  std::vector<int32_t> messages;
  std::vector<int32_t> redMessages;
  // The bag; worn pieces are not in it.
  std::vector<std::shared_ptr<EquipItem>> equipItems;
  std::vector<std::shared_ptr<PropItem>> propItems;
  std::vector<std::shared_ptr<GemstoneItem>> gemstoneItems;
  std::vector<std::shared_ptr<MijiItem>> mijiItems;
  ::Setting setting;
  ::AdData adData;

  // Equal content, shared entries compared entry by entry.
  bool operator==(const Save& other) const;
};
