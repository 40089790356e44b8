#include "StartupFixture.h"
#include "battle/loop/Battle.h"
#include "engine/Text.h"
#include "player/GameManager.h"
#include "tests/platform/FaultyFileCalls.h"
#include "ui/startup/Main.h"

namespace {

class MainSceneTest : public StartupTest {
 protected:
  void SetUp() override {
    StartServer();
    Boot();
    ASSERT_TRUE(FramesUntil([&] { return InMainScene() && TitleMenuShown(); })) << LogText();
    ASSERT_TRUE(Main::Existing());
    GameManager::Instance().CreateNewSave();
  }
  std::filesystem::path SaveFile() const { return dataDir() / "Data.sys"; }
};

TEST_F(MainSceneTest, ABattleHidesTheBaseScreenAndItsEndRestoresSpeedAndSaves) {
  Main& main = *Main::Existing();
  ASSERT_TRUE(std::filesystem::exists(SaveFile()));
  std::filesystem::remove(SaveFile());

  main.BattleBegin(1, LevelItemType::关卡, BattleType::正常);
  EXPECT_FALSE(driver_.IsVisible("Main")) << "the base screen group is hidden during a battle";
  EXPECT_EQ(main.Battle()->LevelId(), 1);
  engine::Time::SetTimeScale(2);
  Frames(3);

  main.BattleEnd();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(driver_.IsVisible("Main"));
  EXPECT_FALSE(main.Battle()->owner().activeSelf());
  EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "the end of a battle writes the saved game";
  Frames(3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MainSceneTest, AFailedWriteAtTheEndOfABattleSaysSo) {
  Main& main = *Main::Existing();
  auto calls = std::make_shared<FaultyFileCalls>();
  calls->failOpenErrno = EROFS;
  SaveManager::Instance().SetFolder(platform::DataFolder(dataDir(), calls));
  main.BattleBegin(1, LevelItemType::关卡, BattleType::正常);
  Frame();
  main.BattleEnd();
  Frame();
  EXPECT_TRUE(Logged("Read-only file system")) << "the reason is in the log";
  ASSERT_TRUE(driver_.Resolve("PromptLayer/PromptWindow/Content"));
  bool told = false;
  engine::Ref<engine::GameObject> toasts = driver_.Resolve("PromptLayer/PromptWindow/Content");
  for (int i = 0; i < toasts->childCount(); ++i) {
    engine::Ref<engine::GameObject> toast = toasts->GetChild(i);
    told |= toast->activeSelf() && toast->Find("Text")->GetComponent<engine::Text>()->text() == "保存失败";
  }
  EXPECT_TRUE(told);
}

TEST_F(MainSceneTest, TheEndOfABattleResetsEverySpeed) {
  Main& main = *Main::Existing();
  for (float speed : {0.0f, 1.0f, 2.0f, 4.0f}) {
    SCOPED_TRACE(speed);
    main.BattleBegin(1, LevelItemType::关卡, BattleType::正常);
    engine::Time::SetTimeScale(speed);
    Frame();
    main.BattleEnd();
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  }
}

}  // namespace
