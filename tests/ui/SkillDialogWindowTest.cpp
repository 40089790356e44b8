#include <string>

#include "CanvasFixture.h"
#include "data/SkillManager.h"
#include "engine/Image.h"

namespace {

constexpr const char* kSkillDialog = "PromptLayer/SkillDialogWindow";

class SkillDialogWindowTest : public CanvasTest {
 protected:
  void SetUp() override {
    BootOrFail();
    const std::string levels = "10@0@50@20@300#20@1@60@25@350#30@2@70@30@400#40@3@80@35@450";
    ASSERT_TRUE(
        SkillManager::Instance().InitFromText("id,name,icon,atk,gender,trigger,type,desc,detail\n"
                                              "7,金钟罩,Jinzhong,1,0,2#3,0,一重#二重#三重#四重,5#150#1#7#" +
                                              levels + "\n"));
  }
};

TEST_F(SkillDialogWindowTest, NameCarriesTheLevelFromLevelTwoOn) {
  struct Case {
    int level;
    const char* name;
    const char* desc;
  };
  for (Case c : {Case{0, "金钟罩", ""}, Case{1, "金钟罩", "一重"}, Case{2, "金钟罩 Lv2", "二重"},
                 Case{3, "金钟罩 Lv3", "三重"}}) {
    SCOPED_TRACE(c.level);
    windows().SkillDialog(7, c.level);
    EXPECT_TRUE(driver_.IsVisible(kSkillDialog));
    EXPECT_EQ(driver_.ReadText("PromptLayer/SkillDialogWindow/Content/SkillName"), c.name);
    EXPECT_EQ(driver_.ReadText("PromptLayer/SkillDialogWindow/Content/SkillDesc"), c.desc);
  }
}

TEST_F(SkillDialogWindowTest, UnknownSkillOpensNothing) {
  windows().SkillDialog(8, 1);
  EXPECT_FALSE(driver_.IsVisible(kSkillDialog));
}

TEST_F(SkillDialogWindowTest, BackdropAndCloseButtonHideIt) {
  windows().SkillDialog(7, 1);
  ASSERT_TRUE(driver_.Click("PromptLayer/SkillDialogWindow/Content/CloseBtn"));
  EXPECT_FALSE(driver_.IsVisible(kSkillDialog));
  windows().SkillDialog(7, 1);
  TapScreen(kBesidePanels);
  EXPECT_FALSE(driver_.IsVisible(kSkillDialog));
}

}  // namespace
