// Every operation that writes the saved game tells the player when the write fails.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "data/ItemManager.h"
#include "player/CloudSave.h"
#include "player/HeroManager.h"
#include "player/JsonSave.h"
#include "tests/platform/FaultyFileCalls.h"

namespace {

class SaveFailureTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    SaveManager::Instance().SetFolder(platform::DataFolder(scratch_, calls_));
  }
  void TearDown() override {
    SaveManager::Instance().SetFolder(platform::DataFolder(scratch_));
    PlayerTest::TearDown();
  }

  std::shared_ptr<FaultyFileCalls> calls_ = std::make_shared<FaultyFileCalls>();
};

struct Writer {
  const char* name;
  std::function<void()> write;
};

TEST_F(SaveFailureTest, EveryWriterTellsThePlayerAndLogsTheReason) {
  EquipItem piece = *ItemManager::Instance().CreateEquipItem(111, 3);
  const Role hero = HeroManager::CreateRole(12);
  const std::string cloudCopy = JsonSaveText(CloudSave::SaveToJsonSave(S()));
  const Writer writers[] = {
      {"tidying the bag", [] { Game().Zhengli(); }},
      {"a new player's game", [] { Game().CreateNewSave(); }},
      {"inscribing a piece", [&] { Game().EquipMingwen(hero, piece); }},
      {"the daily reset", [] { Game().RefreshAd(); }},
      {"installing a cloud copy", [&] { CloudSave::LoadCloudCopy(cloudCopy); }},
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    feedback_.errors.clear();
    calls_->bytesBeforeDiskFull = 0;
    LogLines log;
    writer.write();
    EXPECT_EQ(feedback_.errors, std::vector<std::string>{"保存失败"});
    EXPECT_TRUE(log.Has("No space left on device")) << "the reason is in the log";
    EXPECT_FALSE(SaveManager::Instance().HasSave());
    *calls_ = FaultyFileCalls();
  }
}

TEST_F(SaveFailureTest, ACloudCopyTheDiskRefusesIsStillTheLiveGame) {
  S().jinqian = 4321;
  const std::string cloudCopy = JsonSaveText(CloudSave::SaveToJsonSave(S()));
  Game().SetSave(SaveManager::Instance().CreateNewSave());
  calls_->failOpenErrno = EACCES;
  EXPECT_EQ(CloudSave::LoadCloudCopy(cloudCopy), CloudSave::Loaded::NotWritten);
  EXPECT_EQ(S().jinqian, 4321);
  EXPECT_EQ(feedback_.errors, std::vector<std::string>{"保存失败"});
  *calls_ = FaultyFileCalls();
  ASSERT_TRUE(SaveManager::Instance().Save()) << "a later write saves it";
  LoadResult onDisk = SaveManager::Instance().Load();
  ASSERT_TRUE(onDisk.save);
  EXPECT_EQ(onDisk.save->jinqian, 4321);
}

}  // namespace
