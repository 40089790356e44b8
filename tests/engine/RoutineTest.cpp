#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

using engine::GameObject;
using engine::Ref;

namespace {

class Host : public engine::Component {
 public:
  void Update() override { order->push_back("Update"); }
  void LateUpdate() override { order->push_back("LateUpdate"); }
  std::vector<std::string>* order = nullptr;
};

using RoutineTest = EngineTest;

TEST_F(RoutineTest, OneStepPerFrameBetweenUpdateAndLateUpdateUntilFalse) {
  std::vector<std::string> order;
  Ref<Host> host = GameObject::Create("Host")->AddComponent<Host>();
  host->order = &order;
  int steps = 0;
  host->StartRoutine([&] {
    order.push_back("Step");
    return ++steps < 3;
  });
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"Update", "Step", "LateUpdate"}));
  Frames(5);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(engine_.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStepInStartOrderAndNewOnesWaitForTheNextFrame) {
  Ref<Host> host = GameObject::Create("Host")->AddComponent<Host>();
  std::vector<std::string> order;
  host->order = &order;
  std::vector<int> steps;
  host->StartRoutine([&] {
    steps.push_back(1);
    if (steps.size() == 1) {
      host->StartRoutine([&] {
        steps.push_back(3);
        return false;
      });
    }
    return true;
  });
  host->StartRoutine([&] {
    steps.push_back(2);
    return true;
  });
  Frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  Frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST_F(RoutineTest, StopRoutineAndStoppingWithTheHost) {
  Ref<GameObject> object = GameObject::Create("Host");
  Ref<Host> host = object->AddComponent<Host>();
  std::vector<std::string> order;
  host->order = &order;
  int a = 0, b = 0;
  engine::RoutineId first = host->StartRoutine([&] { return ++a, true; });
  host->StartRoutine([&] { return ++b, true; });
  Frame();
  host->StopRoutine(first);
  Frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);

  engine::Destroy(object);
  Frame();
  EXPECT_EQ(b, 2) << "stopped with its host";
  EXPECT_EQ(engine_.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItsRoutinesForGood) {
  Ref<GameObject> object = GameObject::Create("Host");
  Ref<Host> host = object->AddComponent<Host>();
  std::vector<std::string> order;
  host->order = &order;
  int steps = 0;
  host->StartRoutine([&] { return ++steps, true; });
  object->SetActive(false);
  object->SetActive(true);
  Frames(2);
  EXPECT_EQ(steps, 0);

  object->SetActive(false);
  EXPECT_EQ(host->StartRoutine([&] { return true; }), 0u);
  EXPECT_TRUE(LoggedContaining("not active"));
}

TEST_F(RoutineTest, AStepThatStopsItselfOrDestroysItsHost) {
  Ref<GameObject> object = GameObject::Create("Host");
  Ref<Host> host = object->AddComponent<Host>();
  std::vector<std::string> order;
  host->order = &order;
  engine::RoutineId self = 0;
  int steps = 0;
  self = host->StartRoutine([&] {
    ++steps;
    host->StopRoutine(self);
    return true;
  });
  host->StartRoutine([&] {
    engine::Destroy(object);
    return true;
  });
  Frames(3);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(object);
}

}  // namespace
