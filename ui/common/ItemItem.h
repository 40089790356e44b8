#pragma once

#include <memory>

#include "data/Item.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/ItemClickType.h"

// A bag-like grid's cell: the item's icon, coloured name with its count, and lock mark; an empty
// slot without an item. A click opens the detail or tells the cell's screen.
class ItemItem : public UiComponent {
 public:
  void Init();
  void Show(std::shared_ptr<Item> item, ItemClickType itemClickType);
  void ItemShow();

  const std::shared_ptr<Item>& item() const { return _item; }

 private:
  engine::Ref<engine::GameObject> _itemIcon;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _itemName;
  engine::Ref<engine::GameObject> _lock;
  ItemClickType _itemClickType = ItemClickType::None;
  std::shared_ptr<Item> _item;
};
