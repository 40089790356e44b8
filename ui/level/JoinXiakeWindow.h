#pragma once

#include <vector>

#include "data/JoinData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/level/JoinXiakeItem.h"

// The heroes and troops that just joined, after a battle or a gift; three to a row.
class JoinXiakeWindow : public UiComponent {
 public:
  static constexpr float PanelWidth = 1000;
  static constexpr float RowHeight = 360;
  static constexpr float BaseHeight = 800;

  void Init();
  void Show(std::vector<JoinData> joinDatas);
  void Hide();

 private:
  engine::Ref<engine::GameObject> _content;
  engine::Ref<engine::RectTransform> _rectTransform;
  CellList<JoinXiakeItem> _joinXiakeItems{"Prefabs/UI/JoinXiakeItem"};
};
