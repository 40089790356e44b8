/*
 * Binds toggles to Setting fields by member pointer and looks up the save at each use, so no
 * pointer into a save is kept.
 */
#include "ui/economy/SettingSwitches.h"

#include "player/GameManager.h"

void SettingSwitches::Add(engine::Ref<engine::Toggle> toggle, bool Setting::*field,
                          std::function<void()> onChange) {
  if (!toggle) return;
  toggle->onValueChanged.AddListener([field, onChange = std::move(onChange)](bool on) {
    if (::Save* save = GameManager::Instance().Save()) save->setting.*field = on;
    if (onChange) onChange();
  });
  _switches.push_back({toggle, field});
}

void SettingSwitches::ShowFromSetting() const {
  const ::Save* save = GameManager::Instance().Save();
  if (!save) return;
  for (const Switch& each : _switches) {
    // Set without notifying, or merely showing the options would run the listeners and count as a
    // change.
    if (each.toggle) each.toggle->SetIsOnWithoutNotify(save->setting.*each.field);
  }
}
