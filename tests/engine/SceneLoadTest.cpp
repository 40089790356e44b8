#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Properties.h"
#include "engine/Scene.h"

using engine::GameObject;
using engine::Ref;

namespace {

std::vector<std::string> events;

class SceneProbe : public engine::Component {
 public:
  void Configure(engine::Properties& properties) override { properties.Read("label", label); }
  void Awake() override {
    // Main of the main scene finds its child "Battle" while waking up.
    events.push_back(label + ".Awake:" + (owner().Find("Battle") ? "battle" : "-"));
  }
  void OnDestroy() override { events.push_back(label + ".OnDestroy"); }
  std::string label;
};

class SceneLoadTest : public ResourceTest {
 protected:
  SceneLoadTest() {
    engine::RegisterComponent<SceneProbe>("SceneProbe");
    events.clear();
    Write("Scenes/Boot.json",
          R"({"roots": [{"name": "Boot", "components": [{"type": "SceneProbe", "label": "boot"}]}]})");
    Write("Scenes/Main.json", R"({"roots": [
      {"name": "Main", "components": [{"type": "SceneProbe", "label": "main"}],
       "children": [{"name": "Battle", "components": [{"type": "SceneProbe", "label": "battle"}]}]}]})");
  }
};

TEST_F(SceneLoadTest, ReplacesTheSceneAtTheEndOfTheFrameKeepingSurvivors) {
  ASSERT_TRUE(engine::LoadScene("Scenes/Boot"));
  Frame();
  ASSERT_EQ(events, (std::vector<std::string>{"boot.Awake:-"}));
  Ref<GameObject> boot = engine_.roots().front().get();
  Ref<GameObject> camera = GameObject::Create("Camera");
  engine::DontDestroyOnLoad(camera);
  Ref<GameObject> child = GameObject::Create("Child", camera);
  engine::DontDestroyOnLoad(child);  // marks the root
  Ref<GameObject> loose = GameObject::Create("Loose");

  events.clear();
  ASSERT_TRUE(engine::LoadScene("Scenes/Main"));
  EXPECT_TRUE(boot) << "nothing happens before the end of the frame";
  Frame();

  EXPECT_FALSE(boot);
  EXPECT_FALSE(loose);
  EXPECT_TRUE(camera);
  EXPECT_TRUE(child);
  EXPECT_EQ(engine_.activeSceneName(), "Scenes/Main");
  EXPECT_EQ(events, (std::vector<std::string>{"boot.OnDestroy", "main.Awake:battle", "battle.Awake:-"}));
  ASSERT_TRUE(engine::FindObjectOfType<SceneProbe>());
  EXPECT_EQ(engine::FindObjectOfType<SceneProbe>()->label, "main");
}

TEST_F(SceneLoadTest, AMissingOrBrokenSceneLeavesTheCurrentOneInPlace) {
  ASSERT_TRUE(engine::LoadScene("Scenes/Boot"));
  Frame();
  EXPECT_FALSE(engine::LoadScene("Scenes/Nowhere"));
  EXPECT_TRUE(LoggedContaining("Scenes/Nowhere"));

  Write("Scenes/Broken.json", R"({"roots": [{"name": "X", "bogus": 1}]})");
  ASSERT_TRUE(engine::LoadScene("Scenes/Broken"));
  Frame();
  EXPECT_TRUE(LoggedContaining("unknown key \"bogus\""));
  EXPECT_EQ(engine_.activeSceneName(), "Scenes/Boot");
  ASSERT_EQ(engine_.roots().size(), 1u);
  EXPECT_EQ(engine_.roots().front()->name(), "Boot");
}

}  // namespace
