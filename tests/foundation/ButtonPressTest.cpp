#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/GameObject.h"
#include "engine/Properties.h"
#include "foundation/ButtonPress.h"

namespace {

// Quarter-second frames; the threshold is one second.
constexpr float kStep = 0.25f;

// Pointer events arrive as the engine's input step delivers them: on release, up, then click when
// the pointer is still over the button, then exit as the finger leaves.
class ButtonPressTest : public WorldTest {
 protected:
  ButtonPressTest() {
    button_ = engine::GameObject::Create("Slot")->AddComponent<ButtonPress>();
    button_->onPress.push_back([this] { ++presses_; });
    button_->onClick.push_back([this] { ++clicks_; });
  }
  void Down() { button_->OnPointerDown(event_); }
  void ReleaseOnButton() {
    button_->OnPointerUp(event_);
    button_->OnPointerClick(event_);
    button_->OnPointerExit(event_);
  }
  void SlideOffAndRelease() {
    button_->OnPointerExit(event_);
    button_->OnPointerUp(event_);
  }
  void Hold(float seconds) { Frames(static_cast<int>(seconds / kStep), kStep); }

  engine::Ref<ButtonPress> button_;
  engine::PointerEventData event_;
  int presses_ = 0;
  int clicks_ = 0;
};

TEST_F(ButtonPressTest, ShortTapClicksOnceInTheNextFrame) {
  Down();
  Hold(0.5f);
  ReleaseOnButton();
  EXPECT_EQ(clicks_, 0);
  Hold(kStep);
  EXPECT_EQ(clicks_, 1);
  Hold(1);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(presses_, 0);
}

TEST_F(ButtonPressTest, RepeatingPressFiresEveryFrameAfterTheThresholdAndSwallowsTheTap) {
  Down();
  Hold(1.5f);  // 1.25 s and 1.5 s exceed the threshold
  EXPECT_EQ(presses_, 2);
  ReleaseOnButton();
  Hold(1);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(presses_, 2);
}

TEST_F(ButtonPressTest, OncePressFiresOnce) {
  button_->responseOnceByPress = true;
  Down();
  Hold(1.5f);
  EXPECT_EQ(presses_, 1);
  Hold(2);
  EXPECT_EQ(presses_, 1);
  ReleaseOnButton();
  Hold(1);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ButtonPressTest, ReachingTheThresholdExactlyIsNoPress) {
  Down();
  Hold(1.0f);
  EXPECT_EQ(presses_, 0);
  ReleaseOnButton();
  Hold(kStep);
  EXPECT_EQ(presses_, 0);
  EXPECT_EQ(clicks_, 1) << "a release before the press is a tap";
}

TEST_F(ButtonPressTest, SlidingOffRaisesNothing) {
  Down();
  Hold(0.5f);
  SlideOffAndRelease();
  Hold(2);
  EXPECT_EQ(presses_, 0);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ButtonPressTest, SeveralTapsInOneFrameMakeOneClick) {
  Down();
  ReleaseOnButton();
  Down();
  ReleaseOnButton();
  Hold(kStep);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonPressTest, NextTapAfterALongPressClicksAgain) {
  Down();
  Hold(1.5f);
  ReleaseOnButton();
  Hold(kStep);
  Down();
  ReleaseOnButton();
  Hold(kStep);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonPressTest, LayoutSetsThresholdAndMode) {
  nlohmann::json values = {{"pressDurationTime", 0.5}, {"responseOnceByPress", true}};
  engine::Properties properties(values, "Slot");
  ButtonPress press;
  press.Configure(properties);
  EXPECT_FLOAT_EQ(press.pressDurationTime, 0.5f);
  EXPECT_TRUE(press.responseOnceByPress);
  EXPECT_TRUE(properties.UnreadKeys().empty());
  EXPECT_FLOAT_EQ(ButtonPress().pressDurationTime, 1.0f);
  EXPECT_FALSE(ButtonPress().responseOnceByPress);
}

}  // namespace
