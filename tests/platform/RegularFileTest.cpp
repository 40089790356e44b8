#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/RegularFile.h"
#include "tests/platform/FaultyFileCalls.h"
#include "tests/support/ChildProcess.h"

namespace platform {
namespace {

constexpr size_t kCap = 64;

const char* StatusName(ReadStatus status) {
  switch (status) {
    case ReadStatus::Ok:
      return "ok";
    case ReadStatus::Missing:
      return "missing";
    case ReadStatus::Failed:
      return "failed";
  }
  return "?";
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A file that claims a size without taking the disk space.
void WriteSparse(const std::filesystem::path& path, uintmax_t size) {
  WriteText(path, "");
  std::filesystem::resize_file(path, size);
}

struct OutsideFile {
  const char* what;
  // Makes the thing to read in the folder and gives its path.
  std::function<std::filesystem::path(const std::filesystem::path&)> make;
  ReadStatus status;
  size_t size;
  const char* errorPart;  // empty: no error
};

// Whatever sits under the name, the read returns at once: it never waits on a pipe, never reads a
// device without end, and never takes in more than the cap.
TEST(ReadRegularFile, ReadsOnlyARegularFileUpToTheCap) {
  const OutsideFile cases[] = {
      {"a regular file",
       [](const std::filesystem::path& dir) {
         WriteText(dir / "f", "abc");
         return dir / "f";
       },
       ReadStatus::Ok, 3, ""},
      {"a file of exactly the cap",
       [](const std::filesystem::path& dir) {
         WriteText(dir / "f", std::string(kCap, 'x'));
         return dir / "f";
       },
       ReadStatus::Ok, kCap, ""},
      {"a link to a regular file",
       [](const std::filesystem::path& dir) {
         WriteText(dir / "f", "abc");
         std::filesystem::create_symlink(dir / "f", dir / "link");
         return dir / "link";
       },
       ReadStatus::Ok, 3, ""},
      {"nothing there", [](const std::filesystem::path& dir) { return dir / "f"; }, ReadStatus::Missing, 0,
       "No such file"},
      {"a folder",
       [](const std::filesystem::path& dir) {
         std::filesystem::create_directory(dir / "f");
         return dir / "f";
       },
       ReadStatus::Failed, 0, "is not a regular file"},
      {"a pipe nobody writes to",
       [](const std::filesystem::path& dir) {
         ::mkfifo((dir / "f").c_str(), 0600);
         return dir / "f";
       },
       ReadStatus::Failed, 0, "is not a regular file"},
      {"an endless device", [](const std::filesystem::path&) { return std::filesystem::path("/dev/zero"); },
       ReadStatus::Failed, 0, "is not a regular file"},
      {"one byte over the cap",
       [](const std::filesystem::path& dir) {
         WriteText(dir / "f", std::string(kCap + 1, 'x'));
         return dir / "f";
       },
       ReadStatus::Failed, 0, "is larger than 64 bytes"},
      {"a file of a gigabyte",
       [](const std::filesystem::path& dir) {
         WriteSparse(dir / "f", uintmax_t{1} << 30);
         return dir / "f";
       },
       ReadStatus::Failed, 0, "is larger than 64 bytes"},
  };
  for (const OutsideFile& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::filesystem::path path = c.make(scratch.path());
    test_support::ChildOutcome outcome = test_support::RunInChild([&] {
      FileRead read = ReadRegularFile(path, kCap);
      return std::string(StatusName(read.status)) + "\n" + std::to_string(read.bytes.size()) + "\n" +
             read.error;
    });
    if (!outcome.finished) {
      ADD_FAILURE() << "the read " << outcome.Describe();
      continue;
    }
    const std::string expected = std::string(StatusName(c.status)) + "\n" + std::to_string(c.size) + "\n";
    ASSERT_TRUE(outcome.output.starts_with(expected)) << outcome.output;
    const std::string error = outcome.output.substr(expected.size());
    if (*c.errorPart == '\0') {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
      EXPECT_NE(error.find(path.string()), std::string::npos) << "the error names the file: " << error;
    }
  }
}

TEST(ReadRegularFile, GivesTheBytesAsTheyAre) {
  ScratchFolder scratch;
  const std::string bytes("a\0b\r\n\xff", 6);
  WriteText(scratch.path() / "f", bytes);
  FileRead read = ReadRegularFile(scratch.path() / "f", kCap);
  ASSERT_EQ(read.status, ReadStatus::Ok) << read.error;
  EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), bytes);
  EXPECT_TRUE(read.error.empty());
}

}  // namespace
}  // namespace platform
