#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "foundation/Singleton.h"

namespace {

std::atomic<int> slowConstructions{0};

class SlowManager : public Singleton<SlowManager> {
 public:
  SlowManager() {
    slowConstructions.fetch_add(1);
    // Keeps the first thread inside the lock while the second arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
};

TEST(Singleton, TwoThreadsGetOneInstance) {
  std::atomic<bool> go{false};
  SlowManager* seen[2] = {nullptr, nullptr};
  std::thread threads[2];
  for (int i = 0; i < 2; ++i) {
    threads[i] = std::thread([&, i] {
      while (!go.load()) std::this_thread::yield();
      seen[i] = &SlowManager::Instance();
    });
  }
  go.store(true);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(slowConstructions.load(), 1);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(&SlowManager::Instance(), seen[0]);
}

int flakyAttempts = 0;

class FlakyManager : public Singleton<FlakyManager> {
 private:
  friend class Singleton<FlakyManager>;
  FlakyManager() {
    if (++flakyAttempts == 1) throw std::runtime_error("first construction fails");
  }
};

TEST(Singleton, FailedConstructionLeavesNoInstance) {
  EXPECT_THROW(FlakyManager::Instance(), std::runtime_error);
  FlakyManager& created = FlakyManager::Instance();
  EXPECT_EQ(flakyAttempts, 2);
  EXPECT_EQ(&FlakyManager::Instance(), &created);
  EXPECT_EQ(flakyAttempts, 2);
}

}  // namespace
