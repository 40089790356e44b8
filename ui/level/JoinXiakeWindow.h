#pragma once

#include <vector>

#include "data/JoinData.h"
#include "ui/UiComponent.h"

// Heroes and troops that joined after a battle or a gift. For now it only opens and closes; its content is
// still to come.
class JoinXiakeWindow : public UiComponent {
 public:
  void Init();
  void Show(std::vector<JoinData> joinDatas);
  void Hide();
};
