#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

using engine::GameObject;
using engine::Ref;

namespace {

std::vector<std::string>* journal = nullptr;

class Recorder : public engine::Component {
 public:
  std::string label = "?";
  void Awake() override { Note("Awake"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // The fixture's world is torn down after the journal is gone.
  void Note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

class Labelled : public Recorder {
 public:
  explicit Labelled(std::string name) { label = std::move(name); }
};

class LifecycleTest : public EngineTest {
 protected:
  LifecycleTest() { journal = &log_; }
  ~LifecycleTest() override { journal = nullptr; }
  std::vector<std::string> log_;
};

TEST_F(LifecycleTest, AwakeRunsInsideAddComponentOnAnActiveObject) {
  Ref<GameObject> object = GameObject::Create("Object");
  object->AddComponent<Labelled>("A");
  EXPECT_EQ(log_, (std::vector<std::string>{"A.Awake"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivationAndRunsOnce) {
  Ref<GameObject> parent = GameObject::Create("Parent");
  parent->SetActive(false);
  Ref<GameObject> child = GameObject::Create("Child", parent);
  child->AddComponent<Labelled>("A");
  Frame();
  EXPECT_TRUE(log_.empty()) << "no hook runs while the object is hidden";

  parent->SetActive(true);
  EXPECT_EQ(log_, (std::vector<std::string>{"A.Awake"}));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(LifecycleTest, TicksRunInFrameOrderOnlyWhileActive) {
  Ref<GameObject> object = GameObject::Create("Object");
  object->AddComponent<Labelled>("A");
  log_.clear();
  Frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"A.Update", "A.LateUpdate"}));

  log_.clear();
  object->SetActive(false);
  Frame();
  EXPECT_TRUE(log_.empty());
}

class Still : public engine::Component {};
class LateOnly : public engine::Component {
 public:
  void LateUpdate() override {}
};
class BelowRecorder : public Labelled {
 public:
  BelowRecorder() : Labelled("Below") {}
};
class Overloaded : public engine::Component {
 public:
  void Update() override {}
  void Update(int) {}
};

// Components whose type says they take no tick are never listed for it.
TEST(TickOverridesTest, AreReadFromTheTypeAndItsBases) {
  EXPECT_FALSE(engine::detail::OverridesUpdate<Still>());
  EXPECT_FALSE(engine::detail::OverridesLateUpdate<Still>());
  EXPECT_FALSE(engine::detail::OverridesUpdate<LateOnly>());
  EXPECT_TRUE(engine::detail::OverridesLateUpdate<LateOnly>());
  EXPECT_TRUE(engine::detail::OverridesUpdate<BelowRecorder>()) << "declared in a base between";
  EXPECT_TRUE(engine::detail::OverridesLateUpdate<BelowRecorder>());
  EXPECT_TRUE(engine::detail::OverridesUpdate<Overloaded>()) << "an overloaded name counts";
}

TEST_F(LifecycleTest, ComponentsWakeAndTickAfterTheirObjectIsActivated) {
  Ref<GameObject> object = GameObject::Create("Object");
  object->SetActive(false);
  object->AddComponent<Still>();
  object->AddComponent<BelowRecorder>();
  object->AddComponent<LateOnly>();
  Frame();
  EXPECT_TRUE(log_.empty());
  object->SetActive(true);
  Frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"Below.Awake", "Below.Update", "Below.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateTicksFromTheNextFrame) {
  class Spawner : public engine::Component {
   public:
    void Update() override {
      if (!spawned) owner().AddComponent<Labelled>("Late");
      spawned = true;
    }
    bool spawned = false;
  };
  Ref<GameObject> object = GameObject::Create("Object");
  object->AddComponent<Spawner>();
  Frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"Late.Awake", "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, DeferredDestroyKillsHandlesAtOnceAndRunsOnDestroyAtTheEndOfTheFrame) {
  class SelfDestruct : public engine::Component {
   public:
    void Update() override {
      engine::Destroy(gameObject());
      // Still safe to run: the memory stays until the end of the frame.
      stillHere = owner().name() == "Doomed";
      handleAfter = bool(gameObject());
    }
    bool stillHere = false;
    bool handleAfter = true;
  };
  Ref<GameObject> parent = GameObject::Create("Parent");
  Ref<GameObject> doomed = GameObject::Create("Doomed", parent);
  Ref<GameObject> child = GameObject::Create("Child", doomed);
  Ref<Labelled> childRecorder = child->AddComponent<Labelled>("Child");
  Ref<SelfDestruct> bomb = doomed->AddComponent<SelfDestruct>();
  SelfDestruct* raw = bomb.get();
  log_.clear();

  engine_.RunFrame(0.016f);

  EXPECT_TRUE(raw != nullptr);
  EXPECT_FALSE(doomed);
  EXPECT_FALSE(child);
  EXPECT_FALSE(childRecorder);
  EXPECT_TRUE(doomed == nullptr);
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_FALSE(parent->Find("Doomed"));
  // Child ticked before the bomb (creation order), then was destroyed at the end of the frame.
  EXPECT_EQ(log_, (std::vector<std::string>{"Child.Update", "Child.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyedObjectLeavesQueriesImmediately) {
  Ref<GameObject> parent = GameObject::Create("Parent");
  Ref<GameObject> item = GameObject::Create("Item", parent);
  item->AddComponent<Labelled>("Item");
  engine::Destroy(item);
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_FALSE(parent->GetComponentInChildren<Recorder>());
  EXPECT_FALSE(engine::FindObjectOfType<Recorder>());
  // The name is free again: a replacement built in the same frame is the one found.
  Ref<GameObject> replacement = GameObject::Create("Item", parent);
  EXPECT_EQ(parent->Find("Item"), replacement);
  EXPECT_EQ(log_, (std::vector<std::string>{"Item.Awake"}));
  Frame();
  EXPECT_EQ(log_.back(), "Item.OnDestroy");
}

TEST_F(LifecycleTest, DestroyImmediateRunsOnDestroyNow) {
  Ref<GameObject> parent = GameObject::Create("Parent");
  for (int i = 0; i < 3; ++i) GameObject::Create("Cell", parent)->AddComponent<Labelled>("Cell");
  log_.clear();
  while (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(0));
  EXPECT_EQ(log_.size(), 3u);
  EXPECT_EQ(log_[0], "Cell.OnDestroy");
}

TEST_F(LifecycleTest, DestroyImmediateOfRunningCodeWaitsForTheEndOfTheFrame) {
  class Suicidal : public engine::Component {
   public:
    void Update() override {
      engine::DestroyImmediate(gameObject());
      afterwards = owner().name();  // would be a use after free if the object were gone already
    }
    std::string afterwards;
  };
  Ref<GameObject> object = GameObject::Create("Object");
  Suicidal* raw = object->AddComponent<Suicidal>().get();
  Frame();
  EXPECT_FALSE(object);
  EXPECT_TRUE(LoggedContaining("DestroyImmediate"));
  (void)raw;
}

TEST_F(LifecycleTest, OnDestroyOnlyForComponentsThatWoke) {
  Ref<GameObject> hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Labelled>("Sleeper");
  engine::Destroy(hidden);
  Frame();
  EXPECT_TRUE(log_.empty());
}

TEST_F(LifecycleTest, DestroyingTwiceIsHarmless) {
  Ref<GameObject> object = GameObject::Create("Object");
  object->AddComponent<Labelled>("A");
  engine::Destroy(object);
  engine::Destroy(object);
  engine::DestroyImmediate(object);
  Frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"A.Awake", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, HandlesStayFalseWhenTheSlotIsReused) {
  Ref<GameObject> first = GameObject::Create("First");
  engine::DestroyImmediate(first);
  Ref<GameObject> second = GameObject::Create("Second");
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_FALSE(first == second);
  EXPECT_EQ(first.get(), nullptr);
}

TEST_F(LifecycleTest, HandlesResolveAcrossTheGrowthOfTheHandleTable) {
  Ref<GameObject> early = GameObject::Create("Early");
  Ref<GameObject> doomed = GameObject::Create("Doomed");
  // Enough new objects that the table has to move its slots.
  std::vector<Ref<GameObject>> crowd;
  for (int i = 0; i < 5000; ++i) crowd.push_back(GameObject::Create("Crowd"));
  EXPECT_EQ(early->name(), "Early");
  EXPECT_EQ(crowd.back()->name(), "Crowd");
  engine::DestroyImmediate(doomed);
  EXPECT_FALSE(doomed);
  EXPECT_TRUE(early);
  EXPECT_FALSE(Ref<GameObject>()) << "a default handle names nothing";
}

TEST_F(LifecycleTest, FindObjectOfTypeSeesOnlyActiveComponents) {
  Ref<GameObject> hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Labelled>("Hidden");
  EXPECT_FALSE(engine::FindObjectOfType<Recorder>());
  Ref<GameObject> shown = GameObject::Create("Shown");
  Ref<Labelled> visible = shown->AddComponent<Labelled>("Shown");
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), visible);
}

TEST_F(LifecycleTest, EngineShutdownRunsOnDestroy) {
  std::vector<std::string> local;
  journal = &local;
  {
    engine::Engine inner;
    GameObject::Create("Object")->AddComponent<Labelled>("Inner");
  }
  EXPECT_EQ(local, (std::vector<std::string>{"Inner.Awake", "Inner.OnDestroy"}));
  journal = &log_;
}

}  // namespace

namespace {

// The scene-singleton pattern: a second copy destroys its own object inside its creation hook.
class OnlyOne : public engine::Component {
 public:
  static inline Ref<OnlyOne> instance;
  void Awake() override {
    engine::DontDestroyOnLoad(gameObject());
    if (instance && instance.get() != this) {
      engine::Destroy(gameObject());
      return;
    }
    instance = engine::RefTo(this);
  }
};

TEST_F(LifecycleTest, ACreationHookMayDestroyItsOwnObject) {
  OnlyOne::instance = nullptr;
  Ref<OnlyOne> first = GameObject::Create("First")->AddComponent<OnlyOne>();
  Ref<GameObject> secondObject = GameObject::Create("Second");
  Ref<OnlyOne> second = secondObject->AddComponent<OnlyOne>();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second) << "AddComponent hands back a handle that already tests false";
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(engine::FindObjectOfType<OnlyOne>(), first);
  Frame();
  EXPECT_EQ(engine_.roots().size(), 1u);
  OnlyOne::instance = nullptr;
}

}  // namespace
