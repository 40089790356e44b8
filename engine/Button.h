#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerHandlers.h"

namespace engine {

// Raises onClick for a tap on its object (or on a child widget that does not take the tap
// itself) while interactable.
class Button : public Component, public PointerClickHandler {
 public:
  Event<> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }

  void OnPointerClick(const PointerEventData& event) override;
  void Configure(Properties& properties) override;

 private:
  bool interactable_ = true;
};

}  // namespace engine
