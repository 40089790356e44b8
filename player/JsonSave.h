#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/Save.h"

// The saved game in the form of its cloud copy. Lists and records are shared with the Save it was
// made from. isJiasu is not part of the copy; isVip is written false and ignored when read.
struct JsonSave {
  std::string uniqueId;
  int32_t jinqian = 0;
  int32_t level = 0;
  std::vector<int32_t> overLevels;
  std::vector<int32_t> overJianghus;
  std::vector<int32_t> unlockDuihuanIds;
  std::vector<int32_t> unlockBuildIds;
  std::vector<std::shared_ptr<Budui>> buduis;
  std::vector<int32_t> builtIds;
  std::array<int32_t, 5> battleRoleIds{};
  std::vector<int32_t> buduiRoleIds;
  int32_t importantHp = 0;
  int32_t importantDef = 0;
  int32_t importantXunlianLevel = 0;
  int32_t importantBuduiCount = 0;
  int32_t importantBuduiAtk = 0;
  int32_t importantBuduiHp = 0;
  int32_t importantBuduiDef = 0;
  int32_t importantBuduiAtkSpeed = 0;
  std::shared_ptr<::Player> player;
  std::vector<std::shared_ptr<Role>> roles;
  std::vector<int32_t> messages;
  std::vector<int32_t> redMessages;
  std::vector<std::shared_ptr<EquipItem>> equipItems;
  std::vector<std::shared_ptr<PropItem>> propItems;
  std::vector<std::shared_ptr<GemstoneItem>> gemstoneItems;
  std::vector<std::shared_ptr<MijiItem>> mijiItems;
  ::Setting setting;
  ::AdData adData;
  bool isVip = false;
};

// One compact JSON object, keys in field order (a base record's fields first), enumerations as
// integers. Nothing is written as null: a null text is "", a null record an object of default values.
std::string JsonSaveText(const JsonSave& jsonSave);

struct JsonSaveRead {
  std::optional<JsonSave> jsonSave;  // none when the text is not a cloud copy
  std::string error;                 // where and why
};

// Untrusted text: every field must be there with its own type (a gear slot may be left out), no
// other key may appear and integers must fit 32 bits; an enumeration keeps its integer, member or
// not, since the game writes whatever it holds.
JsonSaveRead ReadJsonSave(std::string_view text);
