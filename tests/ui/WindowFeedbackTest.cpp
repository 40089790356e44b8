#include <string>

#include "CanvasFixture.h"
#include "engine/Text.h"
#include "player/PlayerFeedback.h"

namespace {

class WindowFeedbackTest : public CanvasTest {
 protected:
  void SetUp() override { BootOrFail(); }
  void TearDown() override { PlayerFeedback::Install(nullptr); }

  std::string FirstToastText() {
    engine::Ref<engine::GameObject> toasts = driver_.Resolve("PromptLayer/PromptWindow/Content");
    if (!toasts || toasts->childCount() == 0) return "";
    return toasts->GetChild(0)->Find("Text")->GetComponent<engine::Text>()->text();
  }
};

// Player-state rules sit below the screens; once the windows are up their messages reach the player.
TEST_F(WindowFeedbackTest, PlayerStateMessagesReachTheWindows) {
  PlayerFeedback::Current().Prompt("保存成功");
  driver_.Step(2);
  EXPECT_EQ(FirstToastText(), "保存成功");

  PlayerFeedback::Current().Dialog("云存档数据异常，无法加载");
  driver_.Step(2);
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/DialogWindow")) << Logged();
}

TEST_F(WindowFeedbackTest, MessagesAfterTheWindowsAreGoneAreHarmless) {
  engine::DestroyImmediate(WindowManager::Existing()->gameObject());
  PlayerFeedback::Current().Prompt("x");
  PlayerFeedback::Current().Error("x");
  PlayerFeedback::Current().Dialog("x");
  PlayerFeedback::Current().MainRefresh();
  driver_.Step(2);
  EXPECT_FALSE(WindowManager::Existing());
}

}  // namespace
