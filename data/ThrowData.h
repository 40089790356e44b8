#pragma once

#include <cstdint>
#include <string>

// One row of the Throw table: a ranged attacker's projectile.
struct ThrowData {
  int32_t throwId = 0;
  // Picture path "Textures/Throw/..."; the picture may not exist.
  std::string throwSprite;
  // World units per second.
  float speed = 0;
};
