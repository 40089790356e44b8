#pragma once

#include "engine/Text.h"
#include "ui/UiComponent.h"

class DuanzaoWindow;

// Asks before socketing the chosen gem: the piece, the gem and its price.
class XiangqianWindow : public UiComponent {
 public:
  void Init(engine::Ref<DuanzaoWindow> duanzaoWindow);
  void Show();
  void Hide();
  void Btn();

 private:
  engine::Ref<DuanzaoWindow> _duanzaoWindow;
  engine::Ref<engine::Text> _equipName;
  engine::Ref<engine::Text> _text;
};
