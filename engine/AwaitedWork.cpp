#include "engine/AwaitedWork.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

struct Entry {
  std::string what;
  Clock::time_point deadline;
  std::chrono::milliseconds timeout;
  bool givenUp = false;
};

struct Registry {
  std::mutex mutex;
  std::condition_variable ended;
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, Entry> inFlight;
};

// Never destroyed: workers may still end their work while the process shuts down.
Registry& TheRegistry() {
  static Registry* registry = new Registry();
  return *registry;
}

// Marks work past its deadline as given up (its line goes to `givenUp`) and returns the earliest
// deadline of the rest, if any.
std::optional<Clock::time_point> NextDeadline(Registry& registry, std::vector<std::string>& givenUp) {
  const Clock::time_point now = Clock::now();
  std::optional<Clock::time_point> earliest;
  for (auto& [id, entry] : registry.inFlight) {
    if (entry.givenUp) continue;
    if (entry.deadline <= now) {
      entry.givenUp = true;
      givenUp.push_back("awaited work: gave up waiting for " + entry.what + " after " +
                        std::to_string(entry.timeout.count()) + " ms");
      continue;
    }
    if (!earliest || entry.deadline < *earliest) earliest = entry.deadline;
  }
  return earliest;
}

}  // namespace

AwaitedWork::AwaitedWork(std::string what, std::chrono::milliseconds timeout) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  id_ = registry.nextId++;
  registry.inFlight.emplace(id_, Entry{std::move(what), Clock::now() + timeout, timeout});
}

AwaitedWork::~AwaitedWork() {
  End();
}

void AwaitedWork::End() {
  Registry& registry = TheRegistry();
  {
    std::lock_guard lock(registry.mutex);
    if (registry.inFlight.erase(id_) == 0) return;
  }
  registry.ended.notify_all();
}

void AwaitedWork::WaitForAll() {
  Registry& registry = TheRegistry();
  std::vector<std::string> givenUp;
  {
    std::unique_lock lock(registry.mutex);
    while (std::optional<Clock::time_point> deadline = NextDeadline(registry, givenUp)) {
      registry.ended.wait_until(lock, *deadline);
    }
  }
  for (const std::string& line : givenUp) LogWarning(line);
}

int AwaitedWork::Pending() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  int pending = 0;
  for (const auto& [id, entry] : registry.inFlight) pending += entry.givenUp ? 0 : 1;
  return pending;
}

void AwaitedWork::ForgetAll() {
  Registry& registry = TheRegistry();
  {
    std::lock_guard lock(registry.mutex);
    registry.inFlight.clear();
  }
  registry.ended.notify_all();
}

}  // namespace engine
