#include <algorithm>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/common/PromptItem.h"

namespace {

constexpr const char* kToasts = "PromptLayer/PromptWindow/Content";

class PromptWindowTest : public CanvasTest {
 protected:
  void SetUp() override { BootOrFail(); }

  engine::Ref<engine::GameObject> Toasts() { return driver_.Resolve(kToasts); }
  engine::Ref<engine::GameObject> Toast(int index) { return Toasts()->GetChild(index); }
  int VisibleToasts() {
    int visible = 0;
    for (int i = 0; i < Toasts()->childCount(); ++i) visible += Toast(i)->activeSelf() ? 1 : 0;
    return visible;
  }
  static engine::Color Background(const engine::GameObject& toast) {
    return toast.GetComponent<engine::Image>()->color();
  }
  static engine::Color TextColor(const engine::GameObject& toast) {
    return toast.Find("Text")->GetComponent<engine::Text>()->color();
  }
  static std::string TextOf(const engine::GameObject& toast) {
    return toast.Find("Text")->GetComponent<engine::Text>()->text();
  }
};

TEST_F(PromptWindowTest, PromptAndErrorWithTheSameTextDifferOnlyInStyle) {
  windows().Prompt("x");
  windows().Error("x");
  driver_.Step(3);
  ASSERT_EQ(Toasts()->childCount(), 2);
  const engine::GameObject& normal = *Toast(0);
  const engine::GameObject& error = *Toast(1);
  EXPECT_EQ(TextOf(normal), "x");
  EXPECT_EQ(TextOf(error), "x");
  EXPECT_EQ(normal.GetComponent<PromptItem>()->type(), PromptType::Normal);
  EXPECT_EQ(error.GetComponent<PromptItem>()->type(), PromptType::Error);
  EXPECT_EQ(Background(normal), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(TextColor(normal), (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(Background(error), (engine::Color{163 / 255.0f, 0, 0, 1}));
  EXPECT_EQ(TextColor(error), (engine::Color{1, 211 / 255.0f, 109 / 255.0f, 1}));
  EXPECT_EQ(normal.localScale(), error.localScale());
  EXPECT_EQ(normal.localPosition(), error.localPosition());
  EXPECT_EQ(normal.rectTransform()->size(), error.rectTransform()->size());
  EXPECT_EQ(normal.GetComponent<PromptItem>()->stage(), error.GetComponent<PromptItem>()->stage());
}

// Frames of 0.07 s of game time: the toast opens over 0.3 s, holds 0.2 s, then rises 300 and fades
// over 0.5 s; the text stays opaque through the first half of the fade.
TEST_F(PromptWindowTest, StagesFrameByFrame) {
  engine::Driver driver(engine_, 0.07f);
  struct Frame {
    float scaleY;
    float y;
    float backgroundAlpha;
    float textAlpha;
    PromptStage stage;
  };
  const Frame frames[] = {
      {0.0f, 0, 1, 1, PromptStage::Show},
      {0.07f / 0.3f, 0, 1, 1, PromptStage::Show},
      {0.14f / 0.3f, 0, 1, 1, PromptStage::Show},
      {0.21f / 0.3f, 0, 1, 1, PromptStage::Show},
      {0.28f / 0.3f, 0, 1, 1, PromptStage::Show},
      {1, 0, 1, 1, PromptStage::Wait},
      {1, 0, 1, 1, PromptStage::Wait},
      {1, 0, 1, 1, PromptStage::Wait},
      {1, 0, 1, 1, PromptStage::Fade},
      {1, 78, 0.74f, 1, PromptStage::Fade},
      {1, 120, 0.6f, 1, PromptStage::Fade},
      {1, 162, 0.46f, 0.92f, PromptStage::Fade},
      {1, 204, 0.32f, 0.64f, PromptStage::Fade},
      {1, 246, 0.18f, 0.36f, PromptStage::Fade},
      {1, 288, 0.04f, 0.08f, PromptStage::Fade},
  };
  windows().Prompt("已保存");
  ASSERT_EQ(Toasts()->childCount(), 1);
  engine::Ref<engine::GameObject> toast = Toast(0);
  EXPECT_EQ(toast->localScale().y, 0);
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    driver.Step(1);
    const Frame& expected = frames[i];
    ASSERT_TRUE(toast->activeSelf());
    EXPECT_NEAR(toast->localScale().y, expected.scaleY, 1e-4f);
    EXPECT_NEAR(toast->localPosition().y, expected.y, 1e-2f);
    EXPECT_EQ(toast->localPosition().x, 0);
    EXPECT_NEAR(Background(*toast).a, expected.backgroundAlpha, 1e-4f);
    EXPECT_NEAR(TextColor(*toast).a, expected.textAlpha, 1e-4f);
    EXPECT_EQ(toast->GetComponent<PromptItem>()->stage(), expected.stage);
  }
  // The frame that passes the end of the fade hands the toast back: hidden, waiting for reuse.
  driver.Step(1);
  EXPECT_FALSE(toast->activeSelf());
  EXPECT_EQ(Toasts()->childCount(), 1);
}

// A toast lives one second of game time: half a second of real time at double speed.
TEST_F(PromptWindowTest, ToastRunsOnGameTime) {
  engine::Time::SetTimeScale(2);
  driver_.Step(1);
  windows().Prompt("加速");
  driver_.Step(27);
  EXPECT_TRUE(Toast(0)->activeSelf());
  driver_.Step(5);
  EXPECT_FALSE(Toast(0)->activeSelf());
}

TEST_F(PromptWindowTest, FinishedToastsAreReusedInsteadOfCreated) {
  windows().Prompt("一");
  windows().Prompt("二");
  windows().Prompt("三");
  ASSERT_EQ(Toasts()->childCount(), 3);
  EXPECT_EQ(VisibleToasts(), 3);
  ASSERT_TRUE(driver_.Wait(1.1f));
  EXPECT_EQ(VisibleToasts(), 0);

  windows().Prompt("四");
  windows().Error("五");
  windows().Prompt("六");
  EXPECT_EQ(Toasts()->childCount(), 3);
  EXPECT_EQ(VisibleToasts(), 3);
  std::vector<std::string> texts;
  for (int i = 0; i < 3; ++i) texts.push_back(TextOf(*Toast(i)));
  std::vector<std::string> expected = {"四", "五", "六"};
  std::sort(texts.begin(), texts.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(texts, expected);
}

TEST_F(PromptWindowTest, NewToastStartsAtTheBottomAndDrawsOverOlderOnes) {
  windows().Prompt("旧");
  ASSERT_TRUE(driver_.Wait(0.7f));
  windows().Prompt("新");
  ASSERT_EQ(Toasts()->childCount(), 2);
  engine::Ref<engine::GameObject> newest = Toasts()->GetChild(1);
  EXPECT_EQ(TextOf(*newest), "新");
  EXPECT_EQ(newest->localPosition().y, 0);
  EXPECT_GT(Toasts()->GetChild(0)->localPosition().y, 0);

  // A reused toast moves in front of a running one.
  ASSERT_TRUE(driver_.Wait(0.5f));
  windows().Prompt("再");
  ASSERT_EQ(Toasts()->childCount(), 2);
  EXPECT_EQ(TextOf(*Toasts()->GetChild(1)), "再");
  EXPECT_EQ(TextOf(*Toasts()->GetChild(0)), "新");
}

TEST_F(PromptWindowTest, ToastsDoNotTakeTaps) {
  // A button under the toasts' spot, beneath every layer.
  engine::Ref<engine::GameObject> under = engine::GameObject::Create("Under", canvas_);
  under->SetAsFirstSibling();
  auto rect = under->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({0, 500});
  rect->SetSizeDelta({400, 100});
  under->AddComponent<engine::Image>();
  int clicks = 0;
  under->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  windows().Prompt("提示");
  windows().Error("错误");
  driver_.Step(30);
  EXPECT_TRUE(driver_.Click("Under"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
