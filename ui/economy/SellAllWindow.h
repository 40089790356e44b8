#pragma once

#include "engine/Toggle.h"
#include "ui/UiComponent.h"
#include "ui/economy/SettingSwitches.h"

// Sells, in one go, every unlocked bag entry of the ticked kinds and qualities. The ticks are the
// player's options and are remembered when the window closes.
class SellAllWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Close();
  void SellAllClick();

 private:
  engine::Ref<engine::Toggle> _prop;
  engine::Ref<engine::Toggle> _miji;
  engine::Ref<engine::Toggle> _gemstone;
  engine::Ref<engine::Toggle> _equip;
  engine::Ref<engine::Toggle> _level[6];
  SettingSwitches _switches;
};
