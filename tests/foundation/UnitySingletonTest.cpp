#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/Scene.h"
#include "foundation/EventManager.h"
#include "foundation/TimerMgr.h"
#include "foundation/UnitySingleton.h"

namespace {

class Probe : public UnitySingleton<Probe> {
 public:
  int awakes = 0;
  void Awake() override {
    UnitySingleton<Probe>::Awake();
    if (IsInstance()) ++awakes;
  }
};

namespace inner {
template <class T>
class Wrapped {};
}  // namespace inner

int CountRootsNamed(const engine::Engine& world, const std::string& name) {
  int count = 0;
  for (const auto& root : world.roots()) count += root->name() == name ? 1 : 0;
  return count;
}

using UnitySingletonTest = WorldTest;

TEST(PlainTypeName, DropsScopesAndTemplateArguments) {
  EXPECT_EQ(PlainTypeName<TimerMgr>(), "TimerMgr");
  EXPECT_EQ(PlainTypeName<Probe>(), "Probe");
  EXPECT_EQ(PlainTypeName<inner::Wrapped<inner::Wrapped<int>>>(), "Wrapped");
}

TEST_F(UnitySingletonTest, InstanceCreatesOneObjectNamedAfterTheType) {
  TimerMgr& timers = TimerMgr::Instance();
  EventManager& events = EventManager::Instance();
  EXPECT_EQ(&TimerMgr::Instance(), &timers);
  EXPECT_EQ(timers.owner().name(), "TimerMgr");
  EXPECT_EQ(events.owner().name(), "EventManager");
  EXPECT_EQ(CountRootsNamed(engine_, "TimerMgr"), 1);
  EXPECT_EQ(CountRootsNamed(engine_, "EventManager"), 1);
}

TEST_F(UnitySingletonTest, CreatedObjectSurvivesSceneLoad) {
  Write("Scenes/Next.json", R"({"roots": [{"name": "Next"}]})");
  TimerMgr& timers = TimerMgr::Instance();
  engine::Ref<TimerMgr> handle = engine::RefTo(&timers);
  ASSERT_TRUE(engine::LoadScene("Scenes/Next"));
  Frames(1, 0.1f);
  EXPECT_TRUE(handle);
  EXPECT_EQ(&TimerMgr::Instance(), handle.get());
  EXPECT_EQ(CountRootsNamed(engine_, "Next"), 1);
}

TEST_F(UnitySingletonTest, LaterCopyDestroysItsOwnObject) {
  Probe& first = Probe::Instance();
  engine::Ref<engine::GameObject> other = engine::GameObject::Create("Other");
  engine::Ref<Probe> second = other->AddComponent<Probe>();
  EXPECT_FALSE(other);
  EXPECT_FALSE(second);
  EXPECT_EQ(&Probe::Instance(), &first);
  EXPECT_EQ(first.awakes, 1);
  Frames(1, 0.1f);
  EXPECT_EQ(CountRootsNamed(engine_, "Other"), 0);
}

TEST_F(UnitySingletonTest, FindsAComponentPlacedInTheScene) {
  engine::RegisterComponent<Probe>("Probe");
  Write("Scenes/Holder.json", R"({"roots": [{"name": "Holder", "components": [{"type": "Probe"}]}]})");
  ASSERT_TRUE(engine::LoadScene("Scenes/Holder"));
  Frames(1, 0.1f);
  Probe& found = Probe::Instance();
  EXPECT_EQ(found.owner().name(), "Holder");
  EXPECT_EQ(CountRootsNamed(engine_, "Probe"), 0);
  EXPECT_TRUE(found.owner().dontDestroyOnLoad());
}

TEST_F(UnitySingletonTest, DestroyedInstanceIsReplacedOnNextUse) {
  engine::Ref<Probe> first = engine::RefTo(&Probe::Instance());
  engine::Destroy(first->gameObject());
  Frames(1, 0.1f);
  EXPECT_FALSE(Probe::Existing());
  Probe& second = Probe::Instance();
  EXPECT_NE(engine::RefTo(&second), first);
  EXPECT_EQ(second.awakes, 1);
}

}  // namespace
