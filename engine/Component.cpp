#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Component::~Component() = default;

Ref<GameObject> Component::gameObject() const {
  return Ref<GameObject>(owner_);
}

RoutineId Component::StartRoutine(std::function<bool()> step) {
  if (!IsAlive() || !owner_->activeInHierarchy()) {
    LogWarning("StartRoutine: \"" + owner_->Path() + "\" is not active; the routine does not run");
    return 0;
  }
  return Engine::Current().routines().Start(*this, std::move(step));
}

void Component::StopRoutine(RoutineId id) {
  if (id != 0) Engine::Current().routines().Stop(id);
}

void Component::StopAllRoutines() {
  Engine::Current().routines().StopAllOf(*this);
}

void Component::Configure(Properties&) {}

// Reached only by components that do not override the tick and were listed all the same (added
// without their type); the engine then drops them from it.
void Component::Update() {
  overridesUpdate_ = false;
}
void Component::LateUpdate() {
  overridesLateUpdate_ = false;
}

}  // namespace engine
