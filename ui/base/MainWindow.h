#pragma once

#include "engine/Ref.h"
#include "ui/JoinWindow.h"
#include "ui/SaveWindow.h"
#include "ui/UiComponent.h"

// The base screen. So far it holds its button box's player-group and save buttons and the two
// pop-ups they open; the rest of its content is still to come.
class MainWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Refresh();
  void Hide();
  // Opens the player-group pop-up.
  void Join();
  // Opens the save pop-up.
  void Save();

 private:
  engine::Ref<JoinWindow> _joinWindow;
  engine::Ref<SaveWindow> _saveWindow;
};
