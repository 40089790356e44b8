#pragma once

#include <memory>

#include "data/Item.h"
#include "ui/UiComponent.h"

// An item's detail with selling and locking. For now it only opens and closes; its content is still to come.
class ItemDialogWindow : public UiComponent {
 public:
  void Init();
  void Show(std::shared_ptr<Item> item, bool ableSell);
  void Hide();
};
