#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

// A weak handle to a game object or component. It tests false as soon as its object is destroyed
// (or its destruction requested), and get() then returns null; it never dangles. Cheap to copy.
// Main thread only.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      const Object* base = object;
      index_ = base->handleIndex_;
      generation_ = base->handleGeneration_;
    }
  }
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    Object* object = detail::ResolveHandle(index_, generation_);
    return object ? static_cast<T*>(object) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Starts loading the handle's table slot, for loops that resolve handles a few steps ahead.
  void PrefetchSlot() const {
    if (index_ < detail::handleSlotCount) __builtin_prefetch(&detail::handleSlots[index_]);
  }

  // Destroyed objects compare equal to null and to each other, as a "null or destroyed" test expects.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
Ref<T> RefTo(T* object) {
  return Ref<T>(object);
}

// Ref<Base> to Ref<Derived>: null when the object is not a Derived.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace engine
