#include "engine/Button.h"

#include "engine/GameObject.h"
#include "engine/Properties.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
  if (interactable_ && owner().activeInHierarchy()) onClick.Invoke();
}

void Button::Configure(Properties& properties) {
  properties.Read("interactable", interactable_);
}

}  // namespace engine
