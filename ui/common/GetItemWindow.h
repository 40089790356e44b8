#pragma once

#include <memory>
#include <vector>

#include "data/Item.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/common/RewardItem.h"

// The rewards just received: money first, then the items, five to a row; or its fixed message
// alone.
class GetItemWindow : public UiComponent {
 public:
  static constexpr float MinContentHeight = 500;
  static constexpr float RowHeight = 220;
  static constexpr int ItemsPerRow = 5;

  void Init();
  void Show(std::vector<std::shared_ptr<Item>> items, int jinqian);
  void ShowMg();
  void Hide();

  // The height of the reward area for that many items (the money cell does not count).
  static float ContentHeight(size_t itemCount);

 private:
  CellList<RewardItem> _rewardItems{"Prefabs/UI/RewardItem"};
  engine::Ref<engine::GameObject> _content;
  engine::Ref<engine::RectTransform> _contentRect;
  engine::Ref<engine::GameObject> _mgObject;
};
