#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {

using detail::HandleSlot;

// Slot 0 stays empty so that a default Ref (index 0) never resolves.
struct HandleTable {
  std::vector<HandleSlot> slots{HandleSlot{}};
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
    table.slots.push_back(HandleSlot{});
    detail::handleSlots = table.slots.data();
    detail::handleSlotCount = static_cast<uint32_t>(table.slots.size());
  } else {
    handleIndex_ = table.freeSlots.back();
    table.freeSlots.pop_back();
  }
  HandleSlot& slot = table.slots[handleIndex_];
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
  HandleSlot& slot = table.slots[handleIndex_];
  if (slot.object != this || slot.generation != handleGeneration_) return;
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  table.freeSlots.push_back(handleIndex_);
}

}  // namespace engine
