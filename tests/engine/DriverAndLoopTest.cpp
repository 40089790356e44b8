#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Backend.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Driver.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Notes where the first touch of a frame began, as the battle field does.
class FieldTouches : public engine::Component {
 public:
  void Update() override {
    if (engine::Input::touchCount() == 0) return;
    engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began || engine::Input::IsPointerOverWidget(touch.fingerId))
      return;
    Ref<engine::Camera> camera = engine::Camera::main();
    world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 10});
    ++presses;
  }
  engine::Vector3 world;
  int presses = 0;
};

using DriverTest = UiTest;

TEST_F(DriverTest, TapWorldReachesTheFieldThroughTheCameraUnlessAWidgetIsInTheWay) {
  Ref<GameObject> cameraObject = GameObject::Create("Camera");
  cameraObject->SetPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>();
  Ref<FieldTouches> field = GameObject::Create("Battle")->AddComponent<FieldTouches>();
  engine::Driver driver(engine_);

  ASSERT_TRUE(driver.TapWorld({1.2f, -3, 0}));
  EXPECT_EQ(field->presses, 1);
  EXPECT_NEAR(field->world.x, 1.2f, 1e-4);
  EXPECT_NEAR(field->world.y, -3, 1e-4);

  Widget("Panel", {0, 0}, {1080, 1920});
  ASSERT_TRUE(driver.TapWorld({0, 0, 0}));
  EXPECT_EQ(field->presses, 1) << "a finger on a widget is not a tap on the field";
}

TEST_F(DriverTest, WaitCountsGameTimeAndRefusesAStoppedClock) {
  engine::Driver driver(engine_, 0.1f);
  engine::Time::SetTimeScale(2);
  ASSERT_TRUE(driver.Wait(1));
  EXPECT_EQ(engine::Time::frameCount(), 5);
  engine::Time::SetTimeScale(0);
  engine::DriverResult stuck = driver.Wait(1);
  EXPECT_FALSE(stuck);
  EXPECT_NE(stuck.message.find("time scale 0"), std::string::npos);
}

TEST_F(DriverTest, ReadsTextsFillsAndVisibilityByPath) {
  Ref<GameObject> window = Widget("MenuWindow", {0, 0}, {600, 600});
  Ref<GameObject> label = Widget("Title", {0, 0}, {600, 100}, window);
  label->AddComponent<engine::Text>()->SetText("<color=red>江湖</color>");
  window->GetComponent<engine::Image>()->SetFillAmount(0.25f);
  engine::Driver driver(engine_);
  EXPECT_EQ(driver.ReadText("MenuWindow/Title"), "<color=red>江湖</color>");
  EXPECT_EQ(driver.ReadPlainText("MenuWindow"), "江湖");
  EXPECT_EQ(driver.ReadFill("MenuWindow"), 0.25f);
  EXPECT_TRUE(driver.IsVisible("Canvas/MenuWindow/Title")) << "full paths from a root work too";
  window->SetActive(false);
  EXPECT_FALSE(driver.IsVisible("MenuWindow/Title"));
  EXPECT_FALSE(driver.ReadText("MenuWindow/Nothing"));
  engine::DriverResult missing = driver.Click("MenuWindow/Nothing");
  EXPECT_NE(missing.message.find("does not exist"), std::string::npos);
}

TEST_F(DriverTest, TheNullLoopRunsItsFramesOrStopsWhenTheGameQuits) {
  class QuitAfter : public engine::Component {
   public:
    void Update() override {
      if (engine::Time::frameCount() == 3) engine::Engine::Current().Quit();
    }
  };
  engine::NullBackend backend(0.5f);
  ASSERT_TRUE(backend.Start(engine_));
  EXPECT_EQ(engine::RunLoop(engine_, backend, 4), 4);
  EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 2);
  engine::Engine fresh;
  GameObject::Create("Quitter")->AddComponent<QuitAfter>();
  int seen = 0;
  EXPECT_EQ(engine::RunLoop(fresh, backend, -1, [&](int frames) { seen = frames; }), 3);
  EXPECT_EQ(seen, 3);
}

}  // namespace
