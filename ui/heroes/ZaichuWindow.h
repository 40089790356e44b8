#pragma once

#include "engine/Text.h"
#include "ui/UiComponent.h"

class DuanzaoWindow;

// Asks before removing a socketed gem: the piece, the gem, the removal tool and the price; removes
// by chance, or safely after a rewarded video.
class ZaichuWindow : public UiComponent {
 public:
  void Init(engine::Ref<DuanzaoWindow> duanzaoWindow);
  void Show();
  void Hide();
  void Btn();
  void AdBtn();

 private:
  engine::Ref<DuanzaoWindow> _duanzaoWindow;
  engine::Ref<engine::Text> _equipName;
  engine::Ref<engine::Text> _text;
};
