#pragma once

// What the defender's defence skills make of one incoming hit.
struct DefValue {
  // After the defender's reductions, never below 0.
  float damage = 0;
  // Sent back to the attacker.
  float fzDamage = 0;
  // Healed by the defender.
  float recoverDamage = 0;
  // The hit is blocked entirely.
  bool noDamage = false;
  // Percent of a pull-and-counter strike; 0 for none.
  int liuyunDamagePre = 0;
};
