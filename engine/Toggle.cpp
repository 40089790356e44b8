#include "engine/Toggle.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Properties.h"

namespace engine {

void Toggle::Awake() {
  if (joinParentGroup_ && !group_) {
    for (GameObject* node = owner().parentObject(); node; node = node->parentObject()) {
      if (Ref<ToggleGroup> group = node->GetComponent<ToggleGroup>()) {
        SetGroup(group);
        break;
      }
    }
  }
  ShowCheckmark();
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(*this);
  group_ = group;
  if (ToggleGroup* now = group_.get()) {
    now->Register(*this);
    if (isOn_) now->TurnOthersOff(*this);
  }
}

void Toggle::SetIsOn(bool on) {
  Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  ShowCheckmark();
  if (on) {
    if (ToggleGroup* group = group_.get()) group->TurnOthersOff(*this);
  }
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowCheckmark() {
  if (checkmarkPath_.empty()) return;
  if (Ref<GameObject> mark = owner().Find(checkmarkPath_)) mark->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!interactable_ || !owner().activeInHierarchy()) return;
  if (isOn_ && group_ && !group_->allowSwitchOff()) return;
  SetIsOn(!isOn_);
}

void Toggle::Configure(Properties& properties) {
  properties.Read("isOn", isOn_);
  properties.Read("interactable", interactable_);
  properties.Read("checkmark", checkmarkPath_);
  properties.Read("group", joinParentGroup_);
}

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& kept) {
  std::vector<Ref<Toggle>> others = toggles_;
  for (const Ref<Toggle>& toggle : others) {
    if (toggle && toggle.get() != &kept) toggle->SetIsOn(false);
  }
}

void ToggleGroup::Configure(Properties& properties) {
  properties.Read("allowSwitchOff", allowSwitchOff_);
}

}  // namespace engine
