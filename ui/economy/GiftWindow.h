#pragma once

#include "ui/UiComponent.h"

// The gift window under the base screen (daily gifts and gift codes). For now it only opens and
// closes; its content is still to come.
class GiftWindow : public UiComponent {
 public:
  void Init();
  // time: the server's clock, Unix seconds.
  void Show(int time);
  void Hide();
};
