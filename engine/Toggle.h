#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerHandlers.h"
#include "engine/Ref.h"

namespace engine {

class ToggleGroup;

// An on/off switch. A tap flips it (in a group that does not allow all off, a tap on the one that
// is on keeps it on). The checkmark child is shown exactly while it is on.
class Toggle : public Component, public PointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes; turning on switches the group's others off.
  void SetIsOn(bool on);
  // Sets the value without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  Ref<ToggleGroup> group() const { return group_; }
  void SetGroup(Ref<ToggleGroup> group);

  void Awake() override;
  void OnPointerClick(const PointerEventData& event) override;
  void Configure(Properties& properties) override;

 private:
  void Apply(bool on, bool notify);
  void ShowCheckmark();

  bool isOn_ = false;
  bool interactable_ = true;
  bool joinParentGroup_ = false;
  std::string checkmarkPath_;
  Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  void Configure(Properties& properties) override;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void TurnOthersOff(Toggle& kept);

  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace engine
