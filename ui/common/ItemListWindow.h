#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/Item.h"
#include "ui/UiComponent.h"

// Picks an item, a page of sixteen at a time, and hands it to the caller. For now it only opens and closes;
// its content is still to come.
class ItemListWindow : public UiComponent {
 public:
  using ItemListAction = std::function<void(std::shared_ptr<Item> item)>;

  void Init();
  void Show(std::vector<std::shared_ptr<Item>> items, ItemListAction action);
  void Hide();
};
