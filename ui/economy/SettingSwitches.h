#pragma once

#include <functional>
#include <vector>

#include "engine/Toggle.h"
#include "player/SaveSetting.h"

// Toggles that each show and write one of the player's options (a field of the saved game's
// Setting). A tap writes the new value at once; showing sets every toggle from the options without
// counting as a tap.
class SettingSwitches {
 public:
  // onChange runs after a tap has written its value.
  void Add(engine::Ref<engine::Toggle> toggle, bool Setting::*field, std::function<void()> onChange = {});
  void ShowFromSetting() const;

 private:
  struct Switch {
    engine::Ref<engine::Toggle> toggle;
    bool Setting::*field = nullptr;
  };
  std::vector<Switch> _switches;
};
