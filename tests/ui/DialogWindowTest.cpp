#include <functional>
#include <string>
#include <utility>

#include "CanvasFixture.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace {

constexpr const char* kDialog = "PromptLayer/DialogWindow";

class DialogWindowTest : public CanvasTest {
 protected:
  void SetUp() override { BootOrFail(); }

  bool Open() { return driver_.IsVisible(kDialog); }
  engine::Vector2 SizeOf(const char* path) { return driver_.Resolve(path)->rectTransform()->size(); }
};

TEST_F(DialogWindowTest, TimedDialogClosesAfterItsGameTimeWithoutTheAction) {
  int actions = 0;
  windows().Dialog(
      "挂机收益", DialogType::Big, engine::TextAnchor::MiddleCenter, [&actions] { ++actions; }, 10);
  EXPECT_TRUE(Open());
  EXPECT_EQ(driver_.ReadText("PromptLayer/DialogWindow/Content/Desc"), "挂机收益");
  // Double speed: ten seconds of game time pass in five of real time.
  engine::Time::SetTimeScale(2);
  driver_.Step(1);
  float realStart = engine::Time::unscaledTime();
  ASSERT_TRUE(driver_.Wait(9.9f));
  EXPECT_TRUE(Open());
  ASSERT_TRUE(driver_.Wait(0.2f));
  EXPECT_FALSE(Open());
  EXPECT_NEAR(engine::Time::unscaledTime() - realStart, 5.0f, 0.1f);
  EXPECT_EQ(actions, 0);
}

TEST_F(DialogWindowTest, ClosingByHandRunsTheActionOnce) {
  const std::pair<const char*, std::function<void()>> closers[] = {
      {"close button", [this] { ASSERT_TRUE(driver_.Click("PromptLayer/DialogWindow/Content/CloseBtn")); }},
      {"backdrop", [this] { TapScreen(kBesidePanels); }},
  };
  for (const auto& [name, close] : closers) {
    SCOPED_TRACE(name);
    int actions = 0;
    windows().Dialog(
        "获得经验100", DialogType::Normal, engine::TextAnchor::MiddleCenter, [&actions] { ++actions; }, 10);
    ASSERT_TRUE(driver_.Wait(1));
    close();
    EXPECT_FALSE(Open());
    EXPECT_EQ(actions, 1);
    ASSERT_TRUE(driver_.Wait(10));
    EXPECT_EQ(actions, 1);
  }
}

TEST_F(DialogWindowTest, PlainDialogOverATimedOneStaysUntilClosed) {
  windows().Dialog("挂机收益", DialogType::Big, engine::TextAnchor::MiddleCenter, {}, 1);
  ASSERT_TRUE(driver_.Wait(0.5f));
  windows().Dialog("账号信息获取失败");
  ASSERT_TRUE(driver_.Wait(2));
  EXPECT_TRUE(Open());
  EXPECT_EQ(driver_.ReadText("PromptLayer/DialogWindow/Content/Desc"), "账号信息获取失败");
  EXPECT_TRUE(driver_.Click("PromptLayer/DialogWindow/Content/CloseBtn"));
  EXPECT_FALSE(Open());
}

TEST_F(DialogWindowTest, TypeSetsHeightsAndKeepsWidths) {
  struct Case {
    DialogType type;
    float panelHeight;
    float textHeight;
  };
  const engine::Vector2 panel = SizeOf("PromptLayer/DialogWindow/Content");
  const engine::Vector2 text = SizeOf("PromptLayer/DialogWindow/Content/Desc");
  for (Case c : {Case{DialogType::Big, 900, 600}, Case{DialogType::Normal, 600, 300}}) {
    windows().Dialog("内容", c.type, engine::TextAnchor::UpperLeft, {}, 0);
    EXPECT_EQ(SizeOf("PromptLayer/DialogWindow/Content"), (engine::Vector2{panel.x, c.panelHeight}));
    EXPECT_EQ(SizeOf("PromptLayer/DialogWindow/Content/Desc"), (engine::Vector2{text.x, c.textHeight}));
  }
  auto desc = driver_.Resolve("PromptLayer/DialogWindow/Content/Desc")->GetComponent<engine::Text>();
  EXPECT_EQ(desc->alignment(), engine::TextAnchor::UpperLeft);
  windows().Dialog("内容");
  EXPECT_EQ(desc->alignment(), engine::TextAnchor::MiddleCenter);
}

}  // namespace
