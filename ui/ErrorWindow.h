#pragma once

#include "engine/Text.h"
#include "ui/UiComponent.h"

// Tells a refused account that it cannot go on, with its open id to quote to the developer. It has no
// close button: the player cannot go on.
class ErrorWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
  // Puts the open id on the clipboard.
  void Copy();

 private:
  engine::Ref<engine::Text> _desc;
  engine::Ref<engine::Text> _code;
};
