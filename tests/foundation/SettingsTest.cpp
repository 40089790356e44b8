#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "foundation/Param.h"
#include "foundation/Settings.h"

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

}  // namespace
