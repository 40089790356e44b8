#pragma once

#include "engine/Text.h"
#include "ui/UiComponent.h"

// The base screen's pop-up inviting the player to the player group.
class JoinWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
  // Opens the group link the server sent, else the built-in one.
  void Join();

 private:
  engine::Ref<engine::Text> _desc;
};
