#pragma once

#include <memory>

#include "data/EquipItem.h"
#include "data/SwithchEquipType.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// One gear slot of the equipment window: the piece worn there (icon, coloured name, lock mark) or
// the slot's kind followed by ": 无". A tap tells the window to work on this slot.
class EquipItemUI : public UiComponent {
 public:
  void Init(SwithchEquipType swithchEquipType);
  void Show(std::shared_ptr<EquipItem> equipItem);
  void ItemShow();

 private:
  SwithchEquipType _swithchEquipType = SwithchEquipType::Wuqi;
  std::shared_ptr<EquipItem> _equipItem;
  engine::Ref<engine::GameObject> _itemIcon;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _itemName;
  engine::Ref<engine::GameObject> _lock;
};
