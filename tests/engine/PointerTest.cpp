#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Button.h"
#include "engine/Driver.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/WidgetTree.h"

using engine::GameObject;
using engine::Input;
using engine::PointerAction;
using engine::Ref;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Records the pointer events it receives, as a long-press button sees them.
class PointerLog : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerExitHandler,
                   public engine::PointerClickHandler {
 public:
  void OnPointerDown(const engine::PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(const engine::PointerEventData&) override { events.push_back("up"); }
  void OnPointerExit(const engine::PointerEventData&) override { events.push_back("exit"); }
  void OnPointerClick(const engine::PointerEventData&) override { events.push_back("click"); }
  std::vector<std::string> events;
};

class PointerTest : public UiTest {
 protected:
  // Canvas centre (0, 0) is screen (540, 960) on the design screen.
  static Vector2 Screen(Vector2 canvas) { return {540 + canvas.x, 960 + canvas.y}; }
  void Queue(PointerAction action, Vector2 canvas, int finger = 0) {
    engine_.input().QueuePointer(action, Screen(canvas), finger);
  }
};

TEST_F(PointerTest, TheLaterSiblingIsOnTopAndCoversTheEarlierOne) {
  Ref<GameObject> below = Widget("Below", {0, 0}, {200, 100});
  Ref<GameObject> above = Widget("Above", {50, 0}, {200, 100});
  int belowClicks = 0, aboveClicks = 0;
  below->AddComponent<engine::Button>()->onClick.AddListener([&] { ++belowClicks; });
  above->AddComponent<engine::Button>()->onClick.AddListener([&] { ++aboveClicks; });

  EXPECT_EQ(engine::PickWidget(Screen({0, 0})), above);
  EXPECT_EQ(engine::PickWidget(Screen({-80, 0})), below) << "the uncovered part of the lower one";

  engine::Driver driver(engine_);
  engine::DriverResult covered = driver.Click("Below");
  EXPECT_FALSE(covered);
  EXPECT_NE(covered.message.find("covered by \"Canvas/Above\""), std::string::npos) << covered.message;
  EXPECT_EQ(belowClicks, 0);

  EXPECT_TRUE(driver.Click("Above"));
  EXPECT_EQ(aboveClicks, 1);

  above->SetActive(false);
  EXPECT_TRUE(driver.Click("Below")) << "an inactive widget does not cover";
  EXPECT_EQ(belowClicks, 1);
  engine::DriverResult hidden = driver.Click("Above");
  EXPECT_NE(hidden.message.find("not visible"), std::string::npos) << hidden.message;
}

TEST_F(PointerTest, PointersPassThroughWidgetsThatAreNoRaycastTarget) {
  Ref<GameObject> button = Widget("Button", {0, 0}, {200, 100});
  int clicks = 0;
  button->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  Ref<GameObject> overlay = Widget("Overlay", {0, 0}, {400, 400});
  overlay->GetComponent<engine::Image>()->SetRaycastTarget(false);
  engine::Driver driver(engine_);
  EXPECT_TRUE(driver.Click("Button"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ATapOnAChildWidgetReachesTheButtonAbove) {
  Ref<GameObject> button = Widget("EnterBtn", {0, 0}, {300, 120});
  int clicks = 0;
  button->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  Ref<GameObject> label = Widget("Text", {0, 0}, {300, 120}, button);
  label->AddComponent<engine::Text>();
  engine::Driver driver(engine_);
  EXPECT_TRUE(driver.Click("EnterBtn"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine::PickWidget(Screen({0, 0})), label);
}

TEST_F(PointerTest, ANonInteractableButtonIgnoresTapsAndTheDriverSaysSo) {
  Ref<GameObject> object = Widget("Button", {0, 0}, {200, 100});
  Ref<engine::Button> button = object->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->SetInteractable(false);
  engine::Driver driver(engine_);
  EXPECT_FALSE(driver.Click("Button"));
  Queue(PointerAction::Down, {0, 0});
  Queue(PointerAction::Up, {0, 0});
  Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, ClickNeedsDownAndUpOnTheSameWidgetAndSlidingOffSendsExit) {
  Ref<GameObject> slot = Widget("Slot", {0, 0}, {200, 200});
  Ref<PointerLog> log = slot->AddComponent<PointerLog>();

  Queue(PointerAction::Down, {0, 0});
  Frame();
  Queue(PointerAction::Move, {400, 0});
  Queue(PointerAction::Up, {400, 0});
  Frame();
  EXPECT_EQ(log->events, (std::vector<std::string>{"down", "exit", "up"}));

  log->events.clear();
  Queue(PointerAction::Down, {0, 0});
  Frame();
  Queue(PointerAction::Up, {10, 10});
  Frame();
  EXPECT_EQ(log->events, (std::vector<std::string>{"down", "up", "click", "exit"}))
      << "a lifted finger leaves the widget";
}

TEST_F(PointerTest, ALongPressDeliversDownThenUpClickAndExitWhenReleased) {
  Ref<GameObject> slot = Widget("Slot", {0, 0}, {200, 200});
  Ref<PointerLog> log = slot->AddComponent<PointerLog>();
  engine::Driver driver(engine_);
  ASSERT_TRUE(driver.Hold("Slot", 1.5f));
  EXPECT_EQ(log->events, (std::vector<std::string>{"down", "up", "click", "exit"}));
}

TEST_F(PointerTest, TouchesReportPhasesAndWhetherTheyAreOverAWidget) {
  Widget("Panel", {0, 0}, {200, 200});
  Queue(PointerAction::Down, {0, 0}, 3);
  Queue(PointerAction::Down, {400, 0}, 4);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_TRUE(Input::IsPointerOverWidget(3));
  EXPECT_FALSE(Input::IsPointerOverWidget(4));
  EXPECT_TRUE(Input::IsPointerOverWidget()) << "the first touch";

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Queue(PointerAction::Move, {500, 0}, 3);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FALSE(Input::IsPointerOverWidget(3));
  Queue(PointerAction::Up, {500, 0}, 3);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
}

TEST_F(PointerTest, ATapWithinOneFrameIsStillSeenAsABeganTouch) {
  Queue(PointerAction::Down, {300, 300});
  Queue(PointerAction::Up, {300, 300});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerTest, MaskedChildrenOutsideTheViewportAreNotHit) {
  Ref<GameObject> viewport = Widget("Viewport", {0, 0}, {200, 200});
  viewport->AddComponent<engine::Mask>();
  Ref<GameObject> cell = Widget("Cell", {0, 300}, {200, 200}, viewport);
  cell->AddComponent<engine::Button>();
  EXPECT_EQ(engine::PickWidget(Screen({0, 300})), nullptr);
  engine::Driver driver(engine_);
  EXPECT_FALSE(driver.Click("Viewport/Cell"));
}

TEST_F(PointerTest, AWidgetDestroyedByItsOwnClickIsSafe) {
  Ref<GameObject> object = Widget("Close", {0, 0}, {200, 100});
  Ref<engine::Button> button = object->AddComponent<engine::Button>();
  button->onClick.AddListener([object] { engine::DestroyImmediate(object); });
  engine::Driver driver(engine_);
  EXPECT_TRUE(driver.Click("Close"));
  EXPECT_FALSE(object);
}

TEST_F(PointerTest, CanvasScalesToTheScreen) {
  engine::Screen::SetSize(540, 960);
  Ref<GameObject> button = Widget("Button", {100, 0}, {200, 100});
  engine::Rect rect = button->rectTransform()->ScreenRect();
  EXPECT_FLOAT_EQ(rect.x, 270 + 50 - 50);
  EXPECT_FLOAT_EQ(rect.width, 100);
  EXPECT_FLOAT_EQ(rect.center().y, 480);
  EXPECT_EQ(canvas_->GetComponent<engine::Canvas>()->Size(), (Vector2{1080, 1920}));

  engine::Screen::SetSize(1080, 2400);
  EXPECT_EQ(canvas_->GetComponent<engine::Canvas>()->Size(), (Vector2{1080, 2400}))
      << "taller phones see more";
}

}  // namespace
