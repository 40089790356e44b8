#include "foundation/ButtonPress.h"

#include "engine/ComponentRegistry.h"
#include "engine/Properties.h"
#include "engine/Time.h"

void ButtonPress::Configure(engine::Properties& properties) {
  properties.Read("pressDurationTime", pressDurationTime);
  properties.Read("responseOnceByPress", responseOnceByPress);
}

void ButtonPress::Update() {
  if (isDown) {
    // A held button that already reported its one press does nothing more; pending taps wait.
    if (responseOnceByPress && isPress) return;
    downTime += engine::Time::deltaTime();
    if (downTime > pressDurationTime) {
      isPress = true;
      Raise(onPress);
    }
  }
  if (clickTimes > 0) {
    Raise(onClick);
    clickIntervalTime = 0;
    clickTimes = 0;
  }
}

void ButtonPress::OnPointerDown(const engine::PointerEventData&) {
  isDown = true;
  downTime = 0;
}

void ButtonPress::OnPointerUp(const engine::PointerEventData&) {
  isDown = false;
}

void ButtonPress::OnPointerExit(const engine::PointerEventData&) {
  isDown = false;
  isPress = false;
}

void ButtonPress::OnPointerClick(const engine::PointerEventData&) {
  if (isPress) {
    isPress = false;
  } else {
    ++clickTimes;
  }
}

void ButtonPress::Raise(const Listeners& listeners) {
  // By index on copies: a listener may add listeners while this runs.
  for (size_t i = 0; i < listeners.size(); ++i) {
    std::function<void()> listener = listeners[i];
    if (listener) listener();
  }
}

void RegisterFoundationComponents() {
  engine::RegisterComponent<ButtonPress>("ButtonPress");
}
