#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "player/SaveCodec.h"
#include "player/SaveManager.h"
#include "tests/platform/FaultyFileCalls.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/player/SaveExpect.h"
#include "tests/player/SaveSamples.h"
#include "tests/support/ChildProcess.h"

namespace {

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Encoded(const Save& save) {
  std::optional<std::vector<uint8_t>> bytes = EncodeSave(save);
  EXPECT_TRUE(bytes);
  return bytes.value_or(std::vector<uint8_t>{});
}

class SaveManagerTest : public ::testing::Test {
 protected:
  SaveManagerTest()
      : calls(std::make_shared<FaultyFileCalls>()), manager(platform::DataFolder(scratch.path(), calls)) {}

  std::filesystem::path File(const std::string& name) const { return scratch.path() / name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

  // Files set aside under "<name>.<kind>-...", oldest name first.
  std::vector<std::filesystem::path> Aside(const std::string& name, const std::string& kind) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
      if (entry.path().filename().string().starts_with(name + "." + kind + "-"))
        found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  std::vector<std::filesystem::path> SetAside(const std::string& name) const {
    return Aside(name, "unreadable");
  }

  Save Named(int jinqian) {
    Save save = save_samples::RichSave();
    save.jinqian = jinqian;
    return save;
  }

  ScratchFolder scratch;
  std::shared_ptr<FaultyFileCalls> calls;
  SaveManager manager;
};

TEST_F(SaveManagerTest, AFreshInstallationStartsANewPlayer) {
  EXPECT_FALSE(manager.HasSave());
  LoadResult missing = manager.Load();
  EXPECT_EQ(missing.status, LoadStatus::Missing);
  EXPECT_EQ(missing.save, nullptr);

  std::unique_ptr<Save> created = manager.CreateNewSave();
  EXPECT_FALSE(manager.HasSave()) << "creating does not write";
  ASSERT_TRUE(manager.Save(*created));
  EXPECT_TRUE(Exists("Data.sys"));

  LoadResult loaded = manager.Load();
  ASSERT_EQ(loaded.status, LoadStatus::Loaded) << loaded.error;
  const Save& save = *loaded.save;
  save_expect::SameSave(save, *created);
  EXPECT_EQ(save.jinqian, 100);
  EXPECT_EQ(save.level, 1);
  ASSERT_EQ(save.buduis.size(), 1u);
  EXPECT_EQ(*save.buduis[0], (Budui{21, 1, true}));
  EXPECT_EQ(save.battleRoleIds, (std::array<int32_t, 5>{45, 0, 0, 0, 0}));
}

TEST_F(SaveManagerTest, ANewGameHasEveryDefault) {
  std::unique_ptr<Save> save = manager.CreateNewSave();
  EXPECT_FALSE(save->isJiasu);
  for (const auto* list :
       {&save->overLevels, &save->overJianghus, &save->unlockDuihuanIds, &save->unlockBuildIds,
        &save->builtIds, &save->buduiRoleIds, &save->messages, &save->redMessages}) {
    EXPECT_TRUE(list->empty());
  }
  EXPECT_TRUE(save->roles.empty());
  EXPECT_TRUE(save->equipItems.empty() && save->propItems.empty() && save->gemstoneItems.empty() &&
              save->mijiItems.empty());
  EXPECT_EQ(save->importantHp + save->importantDef + save->importantXunlianLevel + save->importantBuduiCount +
                save->importantBuduiAtk + save->importantBuduiHp + save->importantBuduiDef +
                save->importantBuduiAtkSpeed,
            0);
  Player player;
  player.roleId = 45;
  player.roleLevel = 1;
  player.point = 1;
  player.roleName = "测试";
  EXPECT_EQ(*save->player, player);
  Setting setting;
  setting.showHp = setting.showSkill = setting.showDamage = true;
  EXPECT_EQ(save->setting, setting);
  EXPECT_EQ(save->adData, AdData{});

  const std::string& id = save->uniqueId;
  ASSERT_EQ(id.size(), 36u);
  for (size_t i = 0; i < id.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    EXPECT_EQ(id[i] == '-', dash) << id;
  }
  EXPECT_NE(manager.CreateNewSave()->uniqueId, id);
}

TEST_F(SaveManagerTest, EachWriteKeepsThePreviousFileAsTheBackup) {
  ASSERT_TRUE(manager.Save(Named(1)));
  EXPECT_FALSE(Exists("Data.sys.bak"));
  ASSERT_TRUE(manager.Save(Named(2)));
  ASSERT_TRUE(manager.Save(Named(3)));
  EXPECT_EQ(FileBytes(File("Data.sys")), Encoded(Named(3)));
  EXPECT_EQ(FileBytes(File("Data.sys.bak")), Encoded(Named(2)));
  EXPECT_FALSE(Exists("Data.sys.tmp"));
}

TEST_F(SaveManagerTest, DeleteRemovesEveryGeneration) {
  ASSERT_TRUE(manager.Save(Named(1)));
  ASSERT_TRUE(manager.Save(Named(2)));
  WriteFile(File("Data.sys.tmp"), {1, 2, 3});
  EXPECT_TRUE(manager.Delete());
  EXPECT_FALSE(Exists("Data.sys"));
  EXPECT_FALSE(Exists("Data.sys.bak"));
  EXPECT_FALSE(Exists("Data.sys.tmp"));
  EXPECT_FALSE(manager.HasSave());
  EXPECT_EQ(manager.Load().status, LoadStatus::Missing);
}

TEST_F(SaveManagerTest, RestartingKeepsAnUnreadableGameAside) {
  ASSERT_TRUE(manager.Save(Named(1)));
  WriteFile(File("Data.sys.bak"), {7, 7, 7});
  EXPECT_TRUE(manager.Delete());
  EXPECT_FALSE(manager.HasSave());
  EXPECT_FALSE(Exists("Data.sys"));
  std::vector<std::filesystem::path> aside = SetAside("Data.sys.bak");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(FileBytes(aside[0]), (std::vector<uint8_t>{7, 7, 7}));
}

// A write that cannot complete reports false and leaves the last good game in place.
TEST_F(SaveManagerTest, AFailedWriteKeepsTheOldGame) {
  struct Fault {
    const char* what;
    void (*inject)(FaultyFileCalls&);
  };
  const Fault faults[] = {
      {"the disk is full", [](FaultyFileCalls& c) { c.bytesBeforeDiskFull = 100; }},
      {"the flush fails", [](FaultyFileCalls& c) { c.failFsyncErrno = EIO; }},
      {"no permission to create files", [](FaultyFileCalls& c) { c.failOpenErrno = EACCES; }},
      {"the old file cannot become the backup", [](FaultyFileCalls& c) { c.failRenameTo = "Data.sys.bak"; }},
      {"the new file cannot take its place", [](FaultyFileCalls& c) { c.failRenameTo = "Data.sys"; }},
      {"without links, the old file cannot become the backup",
       [](FaultyFileCalls& c) {
         c.noLinks = true;
         c.failRenameTo = "Data.sys.bak";
       }},
  };
  for (const Fault& fault : faults) {
    *calls = FaultyFileCalls();
    ASSERT_TRUE(manager.Delete());
    ASSERT_TRUE(manager.Save(Named(1)));
    fault.inject(*calls);
    EXPECT_FALSE(manager.Save(Named(2))) << fault.what;
    EXPECT_FALSE(manager.LastError().empty()) << fault.what;
    *calls = FaultyFileCalls();
    EXPECT_EQ(FileBytes(File("Data.sys")), Encoded(Named(1))) << fault.what;
    EXPECT_FALSE(Exists("Data.sys.tmp")) << fault.what;
    LoadResult loaded = manager.Load();
    ASSERT_EQ(loaded.status, LoadStatus::Loaded) << fault.what;
    EXPECT_EQ(loaded.save->jinqian, 1) << fault.what;
  }
}

// Without links the old file is moved to the backup before the new one arrives; when the new
// one then cannot take its place, the old game is still found.
TEST_F(SaveManagerTest, WithoutLinksAFailedWriteLeavesTheOldGameFindable) {
  calls->noLinks = true;
  ASSERT_TRUE(manager.Save(Named(1)));
  ASSERT_TRUE(manager.Save(Named(2)));
  EXPECT_EQ(FileBytes(File("Data.sys.bak")), Encoded(Named(1)));
  calls->failRenameTo = "Data.sys";
  EXPECT_FALSE(manager.Save(Named(3)));
  *calls = FaultyFileCalls();
  LoadResult loaded = manager.Load();
  ASSERT_NE(loaded.save, nullptr);
  EXPECT_EQ(loaded.save->jinqian, 2);
}

TEST_F(SaveManagerTest, RefusesAGameWithoutItsPlayer) {
  Save broken = Named(1);
  broken.player = nullptr;
  EXPECT_FALSE(manager.Save(broken)) << "it could never be read back";
  EXPECT_FALSE(Exists("Data.sys"));
}

TEST_F(SaveManagerTest, SavesTheLiveGame) {
  EXPECT_FALSE(manager.Save()) << "no live game yet";
  Save live = Named(7);
  manager.SetCurrentSave([&live] { return &live; });
  ASSERT_TRUE(manager.Save());
  LoadResult loaded = manager.Load();
  ASSERT_EQ(loaded.status, LoadStatus::Loaded);
  EXPECT_EQ(loaded.save->jinqian, 7);
}

TEST_F(SaveManagerTest, AMissingFileFallsBackOnTheBackup) {
  ASSERT_TRUE(manager.Save(Named(1)));
  ASSERT_TRUE(manager.Save(Named(2)));
  std::filesystem::remove(File("Data.sys"));  // as after a crash between the two renames
  EXPECT_TRUE(manager.HasSave());
  LoadResult loaded = manager.Load();
  ASSERT_EQ(loaded.status, LoadStatus::RestoredFromBackup);
  EXPECT_EQ(loaded.save->jinqian, 1);
}

TEST_F(SaveManagerTest, AnUnreadableFileIsKeptAndNeverBecomesTheBackup) {
  ASSERT_TRUE(manager.Save(Named(1)));
  ASSERT_TRUE(manager.Save(Named(2)));
  std::vector<uint8_t> damaged = Encoded(Named(2));
  damaged.resize(damaged.size() / 2);
  WriteFile(File("Data.sys"), damaged);

  SaveManager fresh(platform::DataFolder(scratch.path()));
  LoadResult loaded = fresh.Load();
  ASSERT_EQ(loaded.status, LoadStatus::RestoredFromBackup);
  EXPECT_EQ(loaded.save->jinqian, 1);
  EXPECT_FALSE(loaded.error.empty());
  std::vector<std::filesystem::path> aside = SetAside("Data.sys");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(FileBytes(aside[0]), damaged);

  ASSERT_TRUE(fresh.Save(Named(3)));
  EXPECT_EQ(FileBytes(File("Data.sys")), Encoded(Named(3)));
  EXPECT_EQ(FileBytes(File("Data.sys.bak")), Encoded(Named(1)));
}

// Even a write that skips loading (a cloud copy installed at sign-in) keeps an unreadable file
// aside and the good backup in place.
TEST_F(SaveManagerTest, WritingOverAnUnreadableFileKeepsIt) {
  ASSERT_TRUE(manager.Save(Named(1)));
  ASSERT_TRUE(manager.Save(Named(2)));
  WriteFile(File("Data.sys"), {0, 1, 2, 3});
  SaveManager fresh(platform::DataFolder(scratch.path()));
  ASSERT_TRUE(fresh.Save(Named(3)));
  EXPECT_EQ(FileBytes(File("Data.sys")), Encoded(Named(3)));
  EXPECT_EQ(FileBytes(File("Data.sys.bak")), Encoded(Named(1)));
  std::vector<std::filesystem::path> aside = SetAside("Data.sys");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(FileBytes(aside[0]), (std::vector<uint8_t>{0, 1, 2, 3}));
}

TEST_F(SaveManagerTest, StartingAgainSetsTheUnreadableGameAside) {
  WriteFile(File("Data.sys"), {9, 9, 9});
  WriteFile(File("Data.sys.bak"), {8, 8});
  LoadResult loaded = manager.Load();
  ASSERT_EQ(loaded.status, LoadStatus::Unreadable);
  EXPECT_EQ(loaded.save, nullptr);
  EXPECT_TRUE(manager.HasSave());
  EXPECT_EQ(FileBytes(File("Data.sys")), (std::vector<uint8_t>{9, 9, 9})) << "reading changes nothing";

  ASSERT_TRUE(manager.SetAsideUnreadable());
  EXPECT_FALSE(manager.HasSave());
  ASSERT_EQ(SetAside("Data.sys").size(), 1u);
  EXPECT_EQ(FileBytes(SetAside("Data.sys")[0]), (std::vector<uint8_t>{9, 9, 9}));
  ASSERT_EQ(SetAside("Data.sys.bak").size(), 1u);
  ASSERT_TRUE(manager.Save(*manager.CreateNewSave()));
  EXPECT_EQ(manager.Load().status, LoadStatus::Loaded);
  EXPECT_EQ(SetAside("Data.sys").size(), 1u) << "the old game is still there";
}

// A backup that cannot be read is set aside like the file, never replaced by the next write.
TEST_F(SaveManagerTest, ADamagedBackupIsSetAsideNotReplaced) {
  ASSERT_TRUE(manager.Save(Named(1)));
  ASSERT_TRUE(manager.Save(Named(2)));
  WriteFile(File("Data.sys.bak"), {5, 5, 5});
  SaveManager fresh(platform::DataFolder(scratch.path()));
  ASSERT_EQ(fresh.Load().status, LoadStatus::Loaded);
  ASSERT_TRUE(fresh.Save(Named(3)));
  EXPECT_EQ(FileBytes(File("Data.sys")), Encoded(Named(3)));
  EXPECT_EQ(FileBytes(File("Data.sys.bak")), Encoded(Named(2)));
  std::vector<std::filesystem::path> aside = SetAside("Data.sys.bak");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(FileBytes(aside[0]), (std::vector<uint8_t>{5, 5, 5}));
  ASSERT_TRUE(fresh.Save(Named(4)));
  EXPECT_EQ(SetAside("Data.sys.bak").size(), 1u);
  EXPECT_EQ(FileBytes(File("Data.sys.bak")), Encoded(Named(3)));
}

const char* StatusName(LoadStatus status) {
  switch (status) {
    case LoadStatus::Loaded:
      return "loaded";
    case LoadStatus::RestoredFromBackup:
      return "restored from the backup";
    case LoadStatus::Missing:
      return "missing";
    case LoadStatus::Unreadable:
      return "unreadable";
  }
  return "?";
}

// A pipe under the game's name is a file that cannot be read: it is never waited on, and it is kept
// aside like any unreadable file. Run in a child with a time limit, so a read that waits fails here.
TEST_F(SaveManagerTest, APipeUnderTheGamesNameIsUnreadableAndKeptAside) {
  ASSERT_TRUE(manager.Save(Named(1)));
  ASSERT_TRUE(manager.Save(Named(2)));
  ASSERT_TRUE(std::filesystem::remove(File("Data.sys")));
  ASSERT_EQ(::mkfifo(File("Data.sys").c_str(), 0600), 0);
  test_support::ChildOutcome outcome = test_support::RunInChild([&] {
    SaveManager fresh(platform::DataFolder(scratch.path()));
    LoadResult loaded = fresh.Load();
    std::string told = StatusName(loaded.status);
    if (loaded.save) told += " " + std::to_string(loaded.save->jinqian);
    return told + (fresh.Save(Named(3)) ? ", saved" : ", not saved");
  });
  ASSERT_TRUE(outcome.finished) << "loading " << outcome.Describe();
  EXPECT_EQ(outcome.output, "restored from the backup 1, saved");
  std::vector<std::filesystem::path> aside = SetAside("Data.sys");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_fifo(aside[0]));
  EXPECT_EQ(FileBytes(File("Data.sys")), Encoded(Named(3)));
  EXPECT_EQ(FileBytes(File("Data.sys.bak")), Encoded(Named(1)));
}

TEST_F(SaveManagerTest, APipeWithoutABackupIsKeptAsItIsUntilANewGameIsWritten) {
  ASSERT_EQ(::mkfifo(File("Data.sys").c_str(), 0600), 0);
  test_support::ChildOutcome outcome = test_support::RunInChild([&] {
    SaveManager fresh(platform::DataFolder(scratch.path()));
    std::string told = StatusName(fresh.Load().status);
    told += std::filesystem::is_fifo(File("Data.sys")) ? ", kept" : ", gone";
    return told + (fresh.Save(Named(4)) ? ", saved" : ", not saved");
  });
  ASSERT_TRUE(outcome.finished) << "loading " << outcome.Describe();
  EXPECT_EQ(outcome.output, "unreadable, kept, saved");
  std::vector<std::filesystem::path> aside = SetAside("Data.sys");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_fifo(aside[0]));
  EXPECT_EQ(FileBytes(File("Data.sys")), Encoded(Named(4)));
}

class SaveManagerDropTest : public SaveManagerTest {
 protected:
  SaveManagerDropTest() { PlayerFeedback::Install(&told); }
  ~SaveManagerDropTest() override { PlayerFeedback::Install(nullptr); }

  // Tables that no longer hold hero 13: RichSave has it in its roster and in a formation slot.
  void WithoutHero13(SaveManager& saves) {
    saves.SetCatalogue({[](int roleId) { return roleId != 13; }, nullptr});
  }

  RecordingFeedback told;
};

// File calls that end the process, as a power cut or kill -9 would, halfway through writing a file
// whose name starts with `prefix`.
class DyingFileCalls : public platform::FileCalls {
 public:
  explicit DyingFileCalls(std::string prefix) : prefix_(std::move(prefix)) {}

  int Open(const std::filesystem::path& path, int flags, int mode) override {
    int fd = FileCalls::Open(path, flags, mode);
    if (path.filename().string().starts_with(prefix_)) doomed_ = fd;
    return fd;
  }
  long Write(int fd, const void* data, size_t size) override {
    if (fd != doomed_ || fd < 0) return FileCalls::Write(fd, data, size);
    FileCalls::Write(fd, data, size / 2);
    ::raise(SIGKILL);
    return -1;
  }

 private:
  std::string prefix_;
  int doomed_ = -1;
};

TEST_F(SaveManagerDropTest, ALoadThatDropsEntriesKeepsTheGameAsLoadedBeforeTheFirstWrite) {
  ASSERT_TRUE(manager.Save(Named(1)));
  const std::vector<uint8_t> asLoaded = FileBytes(File("Data.sys"));
  WithoutHero13(manager);
  LoadResult loaded = manager.Load();
  ASSERT_EQ(loaded.status, LoadStatus::Loaded);
  EXPECT_EQ(loaded.dropped, 2) << "the hero and its formation slot";
  EXPECT_EQ(
      told.dialogs,
      (std::vector<std::string>{"存档中有2项内容已不在游戏数据中，已从游戏中移出；原存档将另行保留。"}));
  EXPECT_TRUE(Aside("Data.sys", "dropped").empty()) << "loading writes nothing";

  // Three writes: the backup no longer holds the game as it was loaded.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(manager.Save(*loaded.save));
  std::vector<std::filesystem::path> aside = Aside("Data.sys", "dropped");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(FileBytes(aside[0]), asLoaded);
  EXPECT_NE(FileBytes(File("Data.sys.bak")), asLoaded);
}

TEST_F(SaveManagerDropTest, ALoadThatDropsNothingKeepsNothingAside) {
  ASSERT_TRUE(manager.Save(Named(1)));
  manager.SetCatalogue({[](int) { return true; }, [](int) { return true; }});
  LoadResult loaded = manager.Load();
  EXPECT_EQ(loaded.dropped, 0);
  ASSERT_TRUE(manager.Save(*loaded.save));
  EXPECT_TRUE(Aside("Data.sys", "dropped").empty());
  EXPECT_TRUE(told.dialogs.empty());
}

TEST_F(SaveManagerDropTest, EveryLoadThatDropsKeepsItsOwnFile) {
  for (int jinqian : {1, 2}) {
    SaveManager writer(platform::DataFolder(scratch.path()));
    ASSERT_TRUE(writer.Save(Named(jinqian)));
    SaveManager reader(platform::DataFolder(scratch.path()));
    WithoutHero13(reader);
    LoadResult loaded = reader.Load();
    ASSERT_EQ(loaded.dropped, 2);
    ASSERT_TRUE(reader.Save(*loaded.save));
  }
  std::vector<std::filesystem::path> aside = Aside("Data.sys", "dropped");
  ASSERT_EQ(aside.size(), 2u) << "never one over another";
  EXPECT_EQ(FileBytes(aside[0]), Encoded(Named(1)));
  EXPECT_EQ(FileBytes(aside[1]), Encoded(Named(2)));
}

// Writing the pruned game without the original kept would lose the entries after two writes.
TEST_F(SaveManagerDropTest, WhenTheGameAsLoadedCannotBeKeptNothingIsWritten) {
  ASSERT_TRUE(manager.Save(Named(1)));
  const std::vector<uint8_t> asLoaded = FileBytes(File("Data.sys"));
  WithoutHero13(manager);
  LoadResult loaded = manager.Load();
  calls->failOpenOf = "Data.sys.dropped";
  EXPECT_FALSE(manager.Save(*loaded.save));
  EXPECT_NE(manager.LastError().find("as it was loaded"), std::string::npos) << manager.LastError();
  EXPECT_EQ(FileBytes(File("Data.sys")), asLoaded);
  calls->failOpenOf.clear();
  ASSERT_TRUE(manager.Save(*loaded.save));
  ASSERT_EQ(Aside("Data.sys", "dropped").size(), 1u);
  EXPECT_EQ(FileBytes(Aside("Data.sys", "dropped")[0]), asLoaded);
}

// A copy cut short never sits under the name of a complete one; the next run keeps the game whole.
TEST_F(SaveManagerDropTest, AWriteOfTheGameAsLoadedKilledMidwayLeavesNoShortCopy) {
  ASSERT_TRUE(manager.Save(Named(1)));
  const std::vector<uint8_t> asLoaded = FileBytes(File("Data.sys"));
  test_support::ChildOutcome outcome = test_support::RunInChild([&] {
    SaveManager dying(
        platform::DataFolder(scratch.path(), std::make_shared<DyingFileCalls>("Data.sys.dropped")));
    WithoutHero13(dying);
    LoadResult loaded = dying.Load();
    if (loaded.dropped != 2) return std::string("dropped ") + std::to_string(loaded.dropped);
    return std::string(dying.Save(*loaded.save) ? "saved" : "not saved");
  });
  ASSERT_TRUE(!outcome.timedOut && outcome.signal == SIGKILL) << "the write " << outcome.Describe();
  // Copies under a final name, without the temporary one's ending.
  auto kept = [&] {
    std::vector<std::filesystem::path> named = Aside("Data.sys", "dropped");
    std::erase_if(named, [](const std::filesystem::path& path) { return path.extension() == ".tmp"; });
    return named;
  };
  for (const std::filesystem::path& copy : kept())
    ADD_FAILURE() << copy << " holds " << FileBytes(copy).size() << " of " << asLoaded.size() << " bytes";
  EXPECT_EQ(FileBytes(File("Data.sys")), asLoaded) << "the game was not written before its copy";

  SaveManager next(platform::DataFolder(scratch.path()));
  WithoutHero13(next);
  LoadResult loaded = next.Load();
  ASSERT_EQ(loaded.dropped, 2);
  ASSERT_TRUE(next.Save(*loaded.save));
  ASSERT_EQ(kept().size(), 1u);
  EXPECT_EQ(FileBytes(kept()[0]), asLoaded);
}

TEST_F(SaveManagerDropTest, AFailedWriteOfTheLiveGameReachesThePlayer) {
  Save live = Named(7);
  manager.SetCurrentSave([&live] { return &live; });
  calls->failOpenErrno = ENOSPC;
  LogLines log;
  EXPECT_FALSE(manager.Save());
  EXPECT_EQ(told.errors, std::vector<std::string>{"保存失败"});
  EXPECT_TRUE(log.Has("saved game: ")) << "the reason goes to the log";
  EXPECT_TRUE(log.Has(manager.LastError()));
}

}  // namespace
