#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/PointerHandlers.h"

// Tells a tap from a long press on one widget: a tap raises onClick in the next frame; holding longer
// than pressDurationTime (game time) raises onPress, once or every frame while held, and the tap
// that ends a long press is swallowed. Sliding off the button cancels both.
// Layout fields: "pressDurationTime" (seconds), "responseOnceByPress" (bool).
class ButtonPress : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::PointerExitHandler,
                    public engine::PointerClickHandler {
 public:
  using Listeners = std::vector<std::function<void()>>;

  float pressDurationTime = 1.0f;
  bool responseOnceByPress = false;
  Listeners onPress;
  Listeners onClick;

  void Configure(engine::Properties& properties) override;
  void Update() override;
  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;
  void OnPointerExit(const engine::PointerEventData& event) override;
  void OnPointerClick(const engine::PointerEventData& event) override;

  bool isDown = false;
  bool isPress = false;
  float downTime = 0;
  float clickIntervalTime = 0;
  int clickTimes = 0;

 private:
  static void Raise(const Listeners& listeners);
};

// Makes ButtonPress available to layouts by its type name.
void RegisterFoundationComponents();
