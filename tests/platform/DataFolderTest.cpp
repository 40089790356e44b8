#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/DataFolder.h"
#include "tests/platform/FaultyFileCalls.h"
#include "tests/support/ChildProcess.h"

namespace platform {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

std::string Content(const DataFolder& folder, const std::string& name) {
  FileRead read = folder.Read(name, 1 << 20);
  return std::string(read.bytes.begin(), read.bytes.end());
}

class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest() : calls(std::make_shared<FaultyFileCalls>()), folder(scratch.path(), calls) {
    EXPECT_TRUE(folder.Create());
  }

  ScratchFolder scratch;
  std::shared_ptr<FaultyFileCalls> calls;
  DataFolder folder;
};

TEST_F(DataFolderTest, CreatesOpensAndDeletes) {
  DataFolder nested(scratch.path() / "a" / "b");
  EXPECT_TRUE(nested.Create());
  EXPECT_FALSE(nested.Exists("Data.sys"));
  EXPECT_EQ(nested.Read("Data.sys", 100).status, ReadStatus::Missing);
  EXPECT_TRUE(nested.ReplaceAtomically("Data.sys", Bytes("abc")));
  EXPECT_TRUE(nested.Exists("Data.sys"));
  EXPECT_EQ(Content(nested, "Data.sys"), "abc");
  EXPECT_FALSE(nested.Exists("Data.sys.tmp"));
  EXPECT_TRUE(nested.Delete("Data.sys"));
  EXPECT_FALSE(nested.Exists("Data.sys"));
  EXPECT_TRUE(nested.Delete("Data.sys")) << "deleting what is gone succeeds";
}

TEST_F(DataFolderTest, TellsAMissingFileFromAnUnreadableOne) {
  std::filesystem::create_directory(scratch.path() / "Data.sys");
  FileRead directory = folder.Read("Data.sys", 100);
  EXPECT_EQ(directory.status, ReadStatus::Failed);
  EXPECT_FALSE(directory.error.empty());

  ASSERT_TRUE(folder.ReplaceAtomically("big", std::vector<uint8_t>(101, 1)));
  FileRead big = folder.Read("big", 100);
  EXPECT_EQ(big.status, ReadStatus::Failed) << "larger than allowed";
  EXPECT_TRUE(big.bytes.empty());
}

// Whatever step of a replace fails, the old content stays and no partial file is left.
TEST_F(DataFolderTest, AFailedReplaceKeepsTheOldFile) {
  struct Fault {
    const char* what;
    void (*inject)(FaultyFileCalls&);
  };
  const Fault faults[] = {
      {"the disk is full from the start", [](FaultyFileCalls& c) { c.bytesBeforeDiskFull = 0; }},
      {"the disk fills up midway", [](FaultyFileCalls& c) { c.bytesBeforeDiskFull = 3; }},
      {"the flush fails", [](FaultyFileCalls& c) { c.failFsyncErrno = EIO; }},
      {"the close reports a lost write", [](FaultyFileCalls& c) { c.failCloseErrno = EIO; }},
      {"the file cannot be created", [](FaultyFileCalls& c) { c.failOpenErrno = EACCES; }},
      {"the rename is refused", [](FaultyFileCalls& c) { c.failRenameTo = "Data.sys"; }},
  };
  for (const Fault& fault : faults) {
    *calls = FaultyFileCalls();
    ASSERT_TRUE(folder.ReplaceAtomically("Data.sys", Bytes("old content"))) << fault.what;
    fault.inject(*calls);
    std::string error;
    EXPECT_FALSE(folder.ReplaceAtomically("Data.sys", Bytes("new content, longer"), &error)) << fault.what;
    EXPECT_FALSE(error.empty()) << fault.what;
    *calls = FaultyFileCalls();
    EXPECT_EQ(Content(folder, "Data.sys"), "old content") << fault.what;
    EXPECT_FALSE(folder.Exists("Data.sys.tmp")) << fault.what;
  }
}

// A pipe left under the temporary name fails the replace at once: the game is never held waiting
// for a reader, the old file stays, and the pipe, which is not ours, is left where it is.
TEST_F(DataFolderTest, APipeUnderTheTemporaryNameFailsTheReplaceWithoutWaiting) {
  ASSERT_TRUE(folder.ReplaceAtomically("Data.sys", Bytes("old content")));
  const std::filesystem::path pipe = scratch.path() / "Data.sys.tmp";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  test_support::ChildOutcome outcome = test_support::RunInChild([&] {
    std::string error;
    const bool replaced = folder.ReplaceAtomically("Data.sys", Bytes("new content"), &error);
    return (replaced ? std::string("replaced") : "refused: " + error);
  });
  ASSERT_TRUE(outcome.finished) << outcome.Describe();
  EXPECT_TRUE(outcome.output.starts_with("refused: cannot create " + pipe.string())) << outcome.output;
  EXPECT_EQ(Content(folder, "Data.sys"), "old content");
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(DataFolderTest, RenameReplacesTheTarget) {
  ASSERT_TRUE(folder.WriteDurably("a", Bytes("A")));
  ASSERT_TRUE(folder.WriteDurably("b", Bytes("B")));
  EXPECT_TRUE(folder.Rename("a", "b"));
  EXPECT_FALSE(folder.Exists("a"));
  EXPECT_EQ(Content(folder, "b"), "A");
  calls->failRenameTo = "c";
  std::string error;
  EXPECT_FALSE(folder.Rename("b", "c", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Content(folder, "b"), "A");
}

class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderRoot, FollowsTheUsersDataDirectory) {
  EnvironmentVariable home("HOME", "/home/someone");
  {
    EnvironmentVariable xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(DataFolder::DefaultRoot(), std::filesystem::path("/data/xdg/jianghu"));
  }
  {
    EnvironmentVariable relative("XDG_DATA_HOME", "relative/path");
    EXPECT_EQ(DataFolder::DefaultRoot(), std::filesystem::path("/home/someone/.local/share/jianghu"));
  }
  EnvironmentVariable unset("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(DataFolder::DefaultRoot(), std::filesystem::path("/home/someone/.local/share/jianghu"));
  DataFolder::SetRootOverride("/chosen/dir");
  EXPECT_EQ(DataFolder::DefaultRoot(), std::filesystem::path("/chosen/dir"));
  DataFolder::SetRootOverride({});
  EXPECT_EQ(DataFolder::DefaultRoot(), std::filesystem::path("/home/someone/.local/share/jianghu"));
}

}  // namespace
}  // namespace platform
