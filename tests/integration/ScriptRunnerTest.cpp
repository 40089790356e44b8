#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "tests/engine/UiFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

class ScriptRunnerTest : public UiTest {
 protected:
  // Plays the script headless at 60 frames a second; `beforeSteps` runs after each frame, before
  // the script's steps of that frame.
  const ScriptRunner& Play(const std::string& text, const std::function<void(int frame)>& beforeSteps = {}) {
    std::string error;
    std::optional<std::vector<ScriptStep>> steps = ParseScript(text, error);
    EXPECT_TRUE(steps) << error;
    runner_ = std::make_unique<ScriptRunner>(engine_, steps ? std::move(*steps) : std::vector<ScriptStep>{},
                                             nullptr);
    engine::NullBackend backend;
    backend.Start(engine_);
    engine::RunLoop(engine_, backend, 3000, [&](int frame) {
      if (beforeSteps) beforeSteps(frame);
      runner_->AfterFrame();
    });
    return *runner_;
  }

  Ref<GameObject> CountingButton(const char* name) {
    Ref<GameObject> button = Widget(name, {0, 0}, {300, 120});
    button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks_; });
    return button;
  }

  Ref<engine::Text> Label(const char* name, const char* text) {
    Ref<engine::Text> label = Widget(name, {0, 400}, {600, 100})->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
  }

  int clicks_ = 0;
  std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(ScriptRunnerTest, AClickWaitsForItsButtonToShow) {
  Ref<GameObject> button = CountingButton("EnterBtn");
  button->SetActive(false);
  const ScriptRunner& runner = Play("click EnterBtn\nquit", [&](int frame) {
    if (frame == 30) button->SetActive(true);
  });
  EXPECT_FALSE(runner.failed()) << runner.failure();
  EXPECT_TRUE(runner.quitByScript());
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(engine::Time::frameCount(), 32) << "shown after frame 30; finger down in 31, up in 32";
}

TEST_F(ScriptRunnerTest, AClickWaitsUntilWhatCoversTheButtonIsGone) {
  CountingButton("EnterBtn");
  Ref<GameObject> cover = Widget("Toast", {0, 0}, {1080, 400});
  const ScriptRunner& runner = Play("click EnterBtn\nquit", [&](int frame) {
    if (frame == 20) engine::Destroy(cover);
  });
  EXPECT_FALSE(runner.failed()) << runner.failure();
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(engine::Time::frameCount(), 22) << "gone from the tree after frame 20; clicked in 21 and 22";
}

TEST_F(ScriptRunnerTest, AnExpectationWaitsForItsTextAndItsWidget) {
  Ref<engine::Text> title = Label("Title", "旧");
  Ref<GameObject> panel = Widget("Panel", {0, -400}, {300, 300});
  panel->SetActive(false);
  const ScriptRunner& runner = Play("expect-text Title 新\nexpect-visible Panel\nquit", [&](int frame) {
    if (frame == 10) title->SetText("新");
    if (frame == 40) panel->SetActive(true);
  });
  EXPECT_FALSE(runner.failed()) << runner.failure();
  EXPECT_EQ(engine::Time::frameCount(), 40);
}

struct NeverCase {
  const char* name;
  const char* step;
  const char* reason;
};

class ScriptRunnerNeverTest : public ScriptRunnerTest, public ::testing::WithParamInterface<NeverCase> {};

TEST_P(ScriptRunnerNeverTest, AStepWhoseWidgetNeverComesFailsAfterTenSecondsOfGameTime) {
  Label("Title", "旧");
  Widget("Hidden", {0, 0}, {200, 200})->SetActive(false);
  // The bound counts frame time, so a stopped game clock does not stretch it.
  engine::Time::SetTimeScale(0);
  const ScriptRunner& runner = Play(std::string(GetParam().step) + "\nquit");
  EXPECT_EQ(runner.failure(), std::string("script line 1 (") + GetParam().step + "): " + GetParam().reason);
  // First looked for after frame 1, given up once 10 s more have passed: after frame 601.
  EXPECT_NEAR(engine::Time::frameCount(), 601, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptRunnerNeverTest,
    ::testing::Values(NeverCase{"Click", "click Missing", "\"Missing\" does not exist (waited 10 s)"},
                      NeverCase{"Hold", "hold Hidden 1",
                                "\"Hidden\" is not visible (\"Canvas/Hidden\" is inactive) (waited 10 s)"},
                      NeverCase{"ExpectVisible", "expect-visible Hidden",
                                "Hidden: not visible (waited 10 s)"},
                      NeverCase{"ExpectText", "expect-text Title 新",
                                "Title: the text is \"旧\", not \"新\" (waited 10 s)"},
                      NeverCase{"Type", "type Title 字", "\"Title\" is not an input field (waited 10 s)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
