#pragma once

#include <cstdint>

namespace engine {

// Base of everything a Ref can name (game objects and components). Each object owns one slot of a
// process-wide handle table; the slot's generation changes when the object is destroyed, so every
// Ref to it tests false from then on, even after the memory is reused.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once destruction has been requested.
  bool IsAlive() const;

 protected:
  // Called by the engine when destruction is requested: every handle to this object dies now;
  // the memory itself stays valid until the engine frees it.
  void InvalidateHandles();

 private:
  template <class T>
  friend class Ref;
  uint32_t handleIndex_ = 0;
  uint32_t handleGeneration_ = 0;
};

namespace detail {
struct HandleSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The handle table's slots as they lie now: resolving a handle is on every hot path, so it is inlined
// against these instead of calling into the table. Kept in step by the table whenever it grows.
inline const HandleSlot* handleSlots = nullptr;
inline uint32_t handleSlotCount = 0;

// The object in a slot if the generation still matches, else null. Main thread only. Slot 0 never
// holds an object, so a default handle resolves to null.
inline Object* ResolveHandle(uint32_t index, uint32_t generation) {
  if (index >= handleSlotCount) return nullptr;
  const HandleSlot& slot = handleSlots[index];
  return slot.generation == generation ? slot.object : nullptr;
}
}  // namespace detail

}  // namespace engine
