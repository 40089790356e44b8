#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/Ref.h"

namespace engine {

class GameObject;
class Properties;

using RoutineId = uint32_t;
class Component;

namespace detail {
// Records on a new component of type T whether T overrides Update and LateUpdate, so that the engine
// never walks past it in a tick it does not take (an inactive one would otherwise stay listed).
template <class T>
void NoteTickOverrides(Component& component);
}  // namespace detail

// Base of every behaviour attached to a GameObject. The engine calls the hooks:
// - Awake(): once, inside AddComponent when the object is active in the hierarchy, otherwise when it
//   first becomes active; for a loaded prefab or scene, after the whole tree has been built.
// - Update() every frame, LateUpdate() after every Update and routine step, while the object is
//   active in the hierarchy and after Awake. A component that does not override them costs nothing.
// - OnDestroy(): when the object is actually destroyed (end of frame, or DestroyImmediate), for
//   components whose Awake ran. Handles to the object already test false by then.
class Component : public Object {
 public:
  // The engine types the draw-list build and picking look for, set by their constructors (so
  // subclasses keep it): spares a dynamic_cast per component per frame.
  enum class Kind : uint8_t { Other, Graphic, Image, Text, Mask, SpriteRenderer };

  Component() = default;
  ~Component() override;

  Kind kind() const { return kind_; }

  Ref<GameObject> gameObject() const;
  // The owning object itself; valid as long as this component is (also during OnDestroy).
  GameObject& owner() const { return *owner_; }

  template <class T>
  Ref<T> GetComponent() const;

  // Runs step once a frame, after the Update ticks, until it returns false, StopRoutine is called,
  // or this component's object is destroyed or deactivated. A routine started before the routine
  // step of a frame makes its first step in that frame, otherwise in the next one. Returns 0 (and
  // starts nothing) when the object is not active in the hierarchy.
  RoutineId StartRoutine(std::function<bool()> step);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Reads the component's fields from a prefab or scene node; every key it does not read is
  // reported as unknown by the loader. The default reads nothing.
  virtual void Configure(Properties& properties);

  virtual void Awake() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDestroy() {}

  bool awoken() const { return awoken_; }

 protected:
  explicit Component(Kind kind) : kind_(kind) {}

 private:
  friend class GameObject;
  friend class Engine;
  template <class T>
  friend void detail::NoteTickOverrides(Component& component);

  GameObject* owner_ = nullptr;
  bool awoken_ = false;
  bool overridesUpdate_ = true;
  bool overridesLateUpdate_ = true;
  Kind kind_ = Kind::Other;
};

namespace detail {
// Whether T overrides the hook: one that no class from T up to Component declares is found in
// Component itself. An overloaded or inaccessible name counts as an override, which is only slower.
template <class T>
constexpr bool OverridesUpdate() {
  if constexpr (requires { &T::Update; }) {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  } else {
    return true;
  }
}
template <class T>
constexpr bool OverridesLateUpdate() {
  if constexpr (requires { &T::LateUpdate; }) {
    return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  } else {
    return true;
  }
}

template <class T>
void NoteTickOverrides(Component& component) {
  component.overridesUpdate_ = OverridesUpdate<T>();
  component.overridesLateUpdate_ = OverridesLateUpdate<T>();
}
}  // namespace detail

}  // namespace engine

// Component::GetComponent is defined there, after GameObject.
#include "engine/GameObject.h"
