#pragma once

// What a shared item cell does when clicked: open the item detail, or tell the screen it belongs to.
enum class ItemClickType {
  None = 0,
  ItemWindow = 1,
  ItemListWindow = 2,
  EquipWindow = 3,
  DuanzaoWindow = 4,
  WinWindow = 5,
};

// Which screen a hero cell tells when clicked.
enum class XiakeItemClickType {
  XiakeWindow = 0,
  EquipListWindow = 1,
  ZhenrongWindow = 2,
};
