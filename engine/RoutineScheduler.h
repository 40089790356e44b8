#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

// The per-frame routines of every component, stepped in start order once a frame.
class RoutineScheduler {
 public:
  RoutineId Start(Component& host, std::function<bool()> step);
  void Stop(RoutineId id);
  void StopAllOf(const Component& host);
  // Stops the routines whose host is gone or no longer active in the hierarchy.
  void StopInactive();
  // One step of each routine that was running when the call began.
  void StepAll();
  void Clear();
  size_t runningCount() const;

 private:
  struct Routine {
    RoutineId id = 0;
    Ref<Component> host;
    std::function<bool()> step;
    bool stopped = false;
  };
  void Compact();

  std::vector<Routine> routines_;
  RoutineId nextId_ = 1;
};

}  // namespace engine
