#pragma once

#include <cstdint>

// The ten slots of the equipment window: five worn pieces, then five manuals.
enum class SwithchEquipType : int32_t {
  Wuqi = 0,
  Fangju = 1,
  Xiezi = 2,
  Shipin1 = 3,
  Shipin2 = 4,
  Miji1 = 5,
  Miji2 = 6,
  Miji3 = 7,
  Miji4 = 8,
  Miji5 = 9
};
