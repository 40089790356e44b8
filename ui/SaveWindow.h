#pragma once

#include "ui/UiComponent.h"

// The base screen's pop-up for saving the game on this device or to the cloud.
class SaveWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
  void SaveBtn();
  void CloudSaveBtn();
};
