#pragma once

// The bonus of the first attack out of stealth, handed to the first blow or main projectile of a
// swing.
struct InvisibleAttackData {
  // Extra damage percent.
  int atkPre = 0;
  // The attack counts as critical.
  bool isCircle = false;
};
