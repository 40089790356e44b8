#pragma once

#include "data/SlotData.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

class DuanzaoWindow;

// One socket row of the forging window's socketing dialog: the gem's passive and "摘除", or
// "<孔槽>" and "选择"; the button removes the gem or picks one from the bag to socket.
class SlotItem : public UiComponent {
 public:
  void Init();
  void SetWindow(engine::Ref<DuanzaoWindow> duanzaoWindow) { _duanzaoWindow = duanzaoWindow; }
  void Show(const SlotData& slotData, int index);
  void BtnClick();

 private:
  engine::Ref<DuanzaoWindow> _duanzaoWindow;
  SlotData _slotData;
  int _index = 0;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Text> _btnText;
};
