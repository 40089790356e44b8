#include "engine/MainThread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
  std::vector<std::function<void()>> draining;  // main thread only; keeps its capacity
};

// Never destroyed: worker threads may still post while the process shuts down.
Queue& TheQueue() {
  static Queue* queue = new Queue();
  return *queue;
}

}  // namespace

void PostToMainThread(std::function<void()> work) {
  if (!work) return;
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.pending.push_back(std::move(work));
}

namespace detail {

void DrainMainThreadQueue() {
  Queue& queue = TheQueue();
  {
    std::lock_guard lock(queue.mutex);
    queue.draining.swap(queue.pending);
  }
  for (auto& work : queue.draining) work();
  queue.draining.clear();
}

void ClearMainThreadQueue() {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.pending.clear();
}

}  // namespace detail
}  // namespace engine
