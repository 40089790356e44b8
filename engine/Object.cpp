#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 stays empty so that a default Ref (index 0) never resolves.
struct HandleTable {
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> freeSlots;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable();  // outlives every static object that may hold a Ref
  return *table;
}

}  // namespace

Object::Object() {
  HandleTable& table = Table();
  if (table.freeSlots.empty()) {
    handleIndex_ = static_cast<uint32_t>(table.slots.size());
    table.slots.push_back(Slot{});
  } else {
    handleIndex_ = table.freeSlots.back();
    table.freeSlots.pop_back();
  }
  Slot& slot = table.slots[handleIndex_];
  slot.object = this;
  handleGeneration_ = slot.generation;
}

Object::~Object() {
  InvalidateHandles();
}

bool Object::IsAlive() const {
  return detail::ResolveHandle(handleIndex_, handleGeneration_) == this;
}

void Object::InvalidateHandles() {
  HandleTable& table = Table();
  Slot& slot = table.slots[handleIndex_];
  if (slot.object != this || slot.generation != handleGeneration_) return;
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  table.freeSlots.push_back(handleIndex_);
}

namespace detail {

Object* ResolveHandle(uint32_t index, uint32_t generation) {
  const HandleTable& table = Table();
  if (index == 0 || index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace detail
}  // namespace engine
