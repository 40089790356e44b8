#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/Param.h"
#include "foundation/Settings.h"
#include "tests/support/ChildProcess.h"

namespace {

TEST(Settings, DefaultsAreDocumented) {
  Settings settings;
  EXPECT_EQ(settings.Get("domain"), "http://127.0.0.1:8765");
  EXPECT_EQ(settings.Get("tap_client_id").size(), 18u);
  EXPECT_EQ(settings.Get("tap_client_token").size(), 40u);
  EXPECT_EQ(settings.Get("ad_placement_id").size(), 14u);
  EXPECT_EQ(settings.Get("ad_placement_id").front(), 'b');
  // The sign-in script is empty by default: the local sign-in then behaves as a real one.
  EXPECT_EQ(settings.Get("sign_in_script"), "");
  for (const Settings::Entry& entry : Settings::Known()) {
    if (entry.key == "sign_in_script") continue;
    EXPECT_FALSE(settings.Get(entry.key).empty()) << entry.key;
  }
  EXPECT_EQ(settings.Get("no_such_key"), "");
}

TEST(Settings, ParamReadsTheGameSettings) {
  EXPECT_EQ(Param::domain(), GameSettings().Get("domain"));
  EXPECT_EQ(Param::CloudSignText(), GameSettings().Get("cloud_sign_text"));
  EXPECT_EQ(Param::versionCode, 20);
  EXPECT_EQ(Param::Infinity, 999999999);
  EXPECT_EQ(Param::ItemMaxCount, 99999);
  EXPECT_EQ(Param::BeibaoCount, 140);
}

struct TextCase {
  const char* name;
  std::string text;
  bool ok;
  std::string domain;
};

TEST(Settings, ReadsJsonAndKeyValueText) {
  const TextCase cases[] = {
      {"json", R"({"domain": "https://game.example:9000", "group_link": "https://g"})", true,
       "https://game.example:9000"},
      {"key=value", "# local\n domain = http://10.0.0.1:80 \n\ngroup_link=https://g\n", true,
       "http://10.0.0.1:80"},
      {"trailing slash dropped", "domain=http://h:1//", true, "http://h:1"},
      {"crlf lines", "domain=http://h:2\r\ngroup_link=https://g\r\n", true, "http://h:2"},
      {"unknown key", "domian=http://h", false, "http://127.0.0.1:8765"},
      {"not an address", "domain=127.0.0.1", false, "http://127.0.0.1:8765"},
      {"no host", "domain=http://", false, "http://127.0.0.1:8765"},
      {"line without =", "domain", false, "http://127.0.0.1:8765"},
      {"broken json", R"({"domain": )", false, "http://127.0.0.1:8765"},
      {"json value not text", R"({"domain": 5})", false, "http://127.0.0.1:8765"},
      {"a bad key leaves the good ones unapplied", "group_link=https://x\nwrong=1", false,
       "http://127.0.0.1:8765"},
  };
  for (const TextCase& c : cases) {
    Settings settings;
    std::string error;
    EXPECT_EQ(settings.LoadText(c.text, "test", error), c.ok) << c.name << ": " << error;
    EXPECT_EQ(settings.Get("domain"), c.domain) << c.name;
    EXPECT_EQ(error.empty(), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(settings.Get("group_link"), Settings().Get("group_link")) << c.name;
    }
  }
}

TEST(Settings, HttpTimeoutIsAWholeNumberOfSecondsFromOneToSixHundred) {
  struct Case {
    const char* value;
    bool ok;
  };
  const Case cases[] = {{"1", true},   {"600", true},  {"45", true}, {"0", false},  {"601", false},
                        {"-5", false}, {"2.5", false}, {"", false},  {"5s", false}, {"+5", false}};
  for (const Case& c : cases) {
    Settings settings;
    std::string error;
    EXPECT_EQ(settings.Set("http_timeout", c.value, error), c.ok) << c.value << ": " << error;
    EXPECT_EQ(settings.Get("http_timeout"), c.ok ? c.value : "60") << c.value;
  }
}

TEST(Settings, ParamGivesTheHttpTimeoutInSeconds) {
  EXPECT_EQ(Settings().Get("http_timeout"), "60");
  std::string error;
  ASSERT_TRUE(GameSettings().Set("http_timeout", "7", error)) << error;
  EXPECT_EQ(Param::HttpTimeout(), std::chrono::seconds(7));
  ASSERT_TRUE(GameSettings().Set("http_timeout", "60", error)) << error;
  EXPECT_EQ(Param::HttpTimeout(), std::chrono::seconds(60));
}

TEST(Settings, ErrorNamesTheOriginAndKey) {
  Settings settings;
  std::string error;
  EXPECT_FALSE(settings.LoadText("domian=x", "settings file a.txt", error));
  EXPECT_EQ(error, "settings file a.txt: unknown setting \"domian\"");
}

TEST(Settings, FrozenStoreRefusesChanges) {
  Settings settings;
  settings.Freeze();
  std::string error;
  EXPECT_FALSE(settings.Set("domain", "http://other", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(settings.Get("domain"), "http://127.0.0.1:8765");
}

class SettingsEnvironment : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("GAME_DOMAIN");
    unsetenv("GAME_GROUP_LINK");
    unsetenv("GAME_SETTINGS");
    std::filesystem::remove(file_);
  }
  // Tests run in parallel processes: each writes a file of its own.
  std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                ("foundation_settings_test_" + std::to_string(::getpid()) + ".json");
};

TEST_F(SettingsEnvironment, EnvironmentOverridesEachKey) {
  EXPECT_EQ(Settings::EnvironmentName("group_link"), "GAME_GROUP_LINK");
  setenv("GAME_DOMAIN", "http://127.0.0.1:9999/", 1);
  Settings settings;
  std::string error;
  ASSERT_TRUE(settings.ApplyEnvironment(error)) << error;
  EXPECT_EQ(settings.Get("domain"), "http://127.0.0.1:9999");
  EXPECT_EQ(settings.Get("group_link"), Settings().Get("group_link"));
}

TEST_F(SettingsEnvironment, ConfigureReadsFileThenEnvironment) {
  std::ofstream(file_) << R"({"domain": "http://file:1", "group_link": "https://file"})";
  setenv("GAME_GROUP_LINK", "https://env", 1);
  const std::string fileArgument = file_.string();
  const char* argv[] = {"game", "--settings", fileArgument.c_str()};
  Settings settings;
  ASSERT_TRUE(ConfigureSettings(settings, 3, argv));
  EXPECT_EQ(settings.Get("domain"), "http://file:1");
  EXPECT_EQ(settings.Get("group_link"), "https://env");
}

TEST_F(SettingsEnvironment, ConfigureFindsTheFileThroughTheEnvironment) {
  std::ofstream(file_) << "domain=http://viaenv:2\n";
  setenv("GAME_SETTINGS", file_.c_str(), 1);
  const char* argv[] = {"game"};
  Settings settings;
  ASSERT_TRUE(ConfigureSettings(settings, 1, argv));
  EXPECT_EQ(settings.Get("domain"), "http://viaenv:2");
}

TEST_F(SettingsEnvironment, ConfigureFailsOnAMissingFile) {
  const char* argv[] = {"game", "--settings=/nonexistent/settings.json"};
  Settings settings;
  EXPECT_FALSE(ConfigureSettings(settings, 2, argv));
  const char* dangling[] = {"game", "--settings"};
  EXPECT_FALSE(ConfigureSettings(settings, 2, dangling));
}

struct OutsideFile {
  const char* what;
  // Puts it at the given path, or names another one.
  std::function<std::filesystem::path(const std::filesystem::path&)> make;
  const char* errorPart;
};

std::filesystem::path Folder(const std::filesystem::path& at) {
  std::filesystem::create_directory(at);
  return at;
}

std::filesystem::path Pipe(const std::filesystem::path& at) {
  ::mkfifo(at.c_str(), 0600);
  return at;
}

// A file that claims its size without taking the disk space.
std::filesystem::path Sparse(const std::filesystem::path& at, uintmax_t size) {
  std::ofstream(at) << "domain=http://big:1\n";
  std::filesystem::resize_file(at, size);
  return at;
}

// A settings file of valid lines padded with comments to `size` bytes.
std::filesystem::path Padded(const std::filesystem::path& at, size_t size) {
  std::string text = "domain=http://padded:3\n#";
  text.resize(size, 'x');
  std::ofstream(at, std::ios::binary) << text;
  return at;
}

// Read in a child with a time limit: a read that waits on a pipe or grows without end fails here.
TEST_F(SettingsEnvironment, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
  const OutsideFile cases[] = {
      {"a folder", Folder, "is not a regular file"},
      {"a pipe nobody writes to", Pipe, "is not a regular file"},
      {"an endless device", [](const std::filesystem::path&) { return std::filesystem::path("/dev/zero"); },
       "is not a regular file"},
      {"a file of a gigabyte", [](const std::filesystem::path& at) { return Sparse(at, uintmax_t{1} << 30); },
       "is larger than 1048576 bytes"},
      {"valid lines one byte over the cap",
       [](const std::filesystem::path& at) { return Padded(at, Settings::kMaxFileBytes + 1); },
       "is larger than 1048576 bytes"},
  };
  for (const OutsideFile& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(file_);
    const std::filesystem::path path = c.make(file_);
    test_support::ChildOutcome outcome = test_support::RunInChild([&] {
      Settings settings;
      std::string error;
      const bool loaded = settings.LoadFile(path, error);
      return std::string(loaded ? "loaded" : "refused") + "\n" + settings.Get("domain") + "\n" + error;
    });
    if (!outcome.finished) {
      ADD_FAILURE() << "reading the settings file " << outcome.Describe();
      continue;
    }
    EXPECT_TRUE(outcome.output.starts_with("refused\nhttp://127.0.0.1:8765\n")) << outcome.output;
    EXPECT_NE(outcome.output.find(c.errorPart), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find(path.string()), std::string::npos) << "the error names the file";
  }
  std::filesystem::remove_all(file_);
}

TEST_F(SettingsEnvironment, AFileOfExactlyTheCapIsRead) {
  Padded(file_, Settings::kMaxFileBytes);
  Settings settings;
  std::string error;
  ASSERT_TRUE(settings.LoadFile(file_, error)) << error;
  EXPECT_EQ(settings.Get("domain"), "http://padded:3");
}

// Start-up with GAME_SETTINGS naming a pipe stops with the reason instead of waiting for ever.
TEST_F(SettingsEnvironment, StartUpRefusesAPipeForItsSettingsFile) {
  Pipe(file_);
  setenv("GAME_SETTINGS", file_.c_str(), 1);
  test_support::ChildOutcome outcome = test_support::RunInChild([] {
    const char* argv[] = {"game"};
    Settings settings;
    return std::string(ConfigureSettings(settings, 1, argv) ? "started" : "refused");
  });
  ASSERT_TRUE(outcome.finished) << "start-up " << outcome.Describe();
  EXPECT_EQ(outcome.output, "refused");
}

}  // namespace
