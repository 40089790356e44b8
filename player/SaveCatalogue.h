#pragma once

#include <functional>

#include "player/Save.h"

// What the role and item catalogues hold, for checking a loaded game against them. A hook
// left empty checks nothing (tests, or a run before the tables are loaded).
struct SaveCatalogue {
  std::function<bool(int roleId)> hasRole;
  std::function<bool(int itemId)> hasItem;

  // Asks RoleManager and ItemManager; install it once their tables are loaded.
  static SaveCatalogue FromManagers();
};

// A saved entry that names a role or item the tables do not hold would fail every look-up the
// game makes with it: heroes, troops, bag entries and worn pieces of unknown ids are dropped,
// unknown manuals leave their slot empty, unknown gems leave their socket empty, and unknown
// formation ids leave their slot empty. One log line each; returns how many were dropped.
int DropUnknownEntries(Save& save, const SaveCatalogue& catalogue);
