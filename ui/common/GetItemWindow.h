#pragma once

#include <memory>
#include <vector>

#include "data/Item.h"
#include "ui/UiComponent.h"

// The rewards just received. For now it only opens and closes; its content is still to come.
class GetItemWindow : public UiComponent {
 public:
  void Init();
  void Show(std::vector<std::shared_ptr<Item>> items, int jinqian);
  void ShowMg();
  void Hide();
};
