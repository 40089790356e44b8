#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {
namespace {

bool HostRunning(const Ref<Component>& host) {
  Component* component = host.get();
  return component && component->owner().activeInHierarchy();
}

}  // namespace

RoutineId RoutineScheduler::Start(Component& host, std::function<bool()> step) {
  if (!step) return 0;
  RoutineId id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  routines_.push_back(Routine{id, Ref<Component>(&host), std::move(step), false});
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Routine& routine : routines_) {
    if (routine.id == id) routine.stopped = true;
  }
}

void RoutineScheduler::StopAllOf(const Component& host) {
  for (Routine& routine : routines_) {
    if (routine.host.get() == &host) routine.stopped = true;
  }
}

void RoutineScheduler::StopInactive() {
  for (Routine& routine : routines_) {
    if (!HostRunning(routine.host)) routine.stopped = true;
  }
}

void RoutineScheduler::StepAll() {
  // Routines started by a step begin in the next frame; index access survives reallocation.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].stopped) continue;
    if (!HostRunning(routines_[i].host)) {
      routines_[i].stopped = true;
      continue;
    }
    // Keep the callable alive even if the step stops its own routine.
    std::function<bool()> step = std::move(routines_[i].step);
    bool more;
    {
      BusyScope busy(routines_[i].host->owner());
      more = step();
    }
    if (!routines_[i].stopped) routines_[i].step = std::move(step);
    if (!more) routines_[i].stopped = true;
  }
  Compact();
}

void RoutineScheduler::Clear() {
  routines_.clear();
}

size_t RoutineScheduler::runningCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.stopped; }));
}

void RoutineScheduler::Compact() {
  std::erase_if(routines_, [](const Routine& r) { return r.stopped; });
}

}  // namespace engine
