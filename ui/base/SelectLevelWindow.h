#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "ui/UiComponent.h"
#include "ui/base/SelectLevelItem.h"

// The wave picker: ten waves a page, up to the wave after the last one cleared.
class SelectLevelWindow : public UiComponent {
 public:
  static constexpr int LevelsPerPage = 10;

  void Init();
  void Show();
  void Hide();
  void Refresh();
  void LeftArrow();
  void RightArrow();

  int page() const { return _page; }

 private:
  // The highest wave the picker offers (the one after the last cleared, if the table has it).
  static int HighestOffered();

  std::vector<engine::Ref<SelectLevelItem>> _selectLevelItems;
  int _page = 0;
};
