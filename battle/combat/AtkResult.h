#pragma once

// The outcome of one normal attack.
struct AtkResult {
  bool isHit = false;
  // HP the target lost; 0 on a miss.
  int Damage = 0;
};
