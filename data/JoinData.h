#pragma once

#include <cstdint>

#include "data/GameEnums.h"

// A role that joined the player after a battle or a gift.
struct JoinData {
  RoleType roleType{};
  int32_t roleId = 0;

  friend bool operator==(const JoinData&, const JoinData&) = default;
};
