#include <any>
#include <string>

#include "CanvasFixture.h"

namespace {

constexpr const char* kConfirm = "PromptLayer/ConfirmWindow";
constexpr const char* kYes = "PromptLayer/ConfirmWindow/Content/YesBtn";
constexpr const char* kNo = "PromptLayer/ConfirmWindow/Content/NoBtn";

class ConfirmWindowTest : public CanvasTest {
 protected:
  void SetUp() override { BootOrFail(); }

  void Ask(const std::string& question, int argument) {
    windows().Confirm(
        question,
        [this](const std::any& obj) {
          ++yes;
          passed = std::any_cast<int>(obj);
        },
        argument, [this] { ++no; });
  }

  int yes = 0;
  int no = 0;
  int passed = 0;
};

TEST_F(ConfirmWindowTest, EachAnswerRunsItsCallbackOnceAndCloses) {
  struct Case {
    const char* button;
    int yes;
    int no;
  };
  for (Case c : {Case{kYes, 1, 0}, Case{kNo, 0, 1}}) {
    SCOPED_TRACE(c.button);
    yes = no = passed = 0;
    Ask("是否要花费500金钱进行扩建?", 7);
    EXPECT_EQ(driver_.ReadText("PromptLayer/ConfirmWindow/Content/Desc"), "是否要花费500金钱进行扩建?");
    ASSERT_TRUE(driver_.Click(c.button));
    EXPECT_FALSE(driver_.IsVisible(kConfirm));
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
    EXPECT_EQ(passed, c.yes ? 7 : 0);
    EXPECT_FALSE(driver_.Click(c.button));
    EXPECT_EQ(yes + no, 1);
  }
}

TEST_F(ConfirmWindowTest, CaptionsStayAsAuthored) {
  windows().Confirm(
      "重新开始游戏原来存档将会被删除，是否重新开始游戏?", [](const std::any&) {}, {}, {}, "好", "不");
  EXPECT_EQ(driver_.ReadText("PromptLayer/ConfirmWindow/Content/YesBtn/Text"), "确定");
  EXPECT_EQ(driver_.ReadText("PromptLayer/ConfirmWindow/Content/NoBtn/Text"), "取消");
}

TEST_F(ConfirmWindowTest, BackdropDoesNotClose) {
  Ask("是否加载云存档？", 1);
  TapScreen(kBesidePanels);
  EXPECT_TRUE(driver_.IsVisible(kConfirm));
  EXPECT_EQ(yes + no, 0);
}

TEST_F(ConfirmWindowTest, NoWithoutCancelActionOnlyCloses) {
  windows().Confirm("是否继续?", [this](const std::any&) { ++yes; });
  ASSERT_TRUE(driver_.Click(kNo));
  EXPECT_FALSE(driver_.IsVisible(kConfirm));
  EXPECT_EQ(yes, 0);
}

TEST_F(ConfirmWindowTest, NewQuestionReplacesTheOpenOne) {
  Ask("第一个", 1);
  Ask("第二个", 2);
  EXPECT_EQ(driver_.ReadText("PromptLayer/ConfirmWindow/Content/Desc"), "第二个");
  ASSERT_TRUE(driver_.Click(kYes));
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(passed, 2);
}

}  // namespace
