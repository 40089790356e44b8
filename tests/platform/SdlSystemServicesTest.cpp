#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/SystemServices.h"

namespace platform {
namespace {

TEST(SdlSystemServices, OnlyWebAddressesCount) {
  struct Case {
    const char* url;
    bool web;
  };
  const Case cases[] = {
      {"https://qm.qq.com/q/abc", true},
      {"http://127.0.0.1:8080/Tavrin", true},
      {"HTTPS://Example.com", true},
      {"https://example.com?x=1#top", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--help", false},
      {"mailto:someone@example.com", false},
      {"", false},
      {"--new-window", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.web) << c.url;
}

TEST(SdlSystemServices, HeadlessRefusesAndLogsOtherAddresses) {
  HeadlessSystemServices services;
  std::vector<std::string> warnings;
  auto previous = engine::SetLogSink([&](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
  });
  EXPECT_FALSE(services.OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(services.OpenUrl("https://example.com/group"));
  engine::SetLogSink(previous);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("file:///etc/passwd"), std::string::npos);
  EXPECT_EQ(services.openedUrls(), std::vector<std::string>{"https://example.com/group"});
}

TEST(SdlSystemServices, HeadlessClipboardAndScreenAwake) {
  HeadlessSystemServices services;
  services.SetClipboardText("兑换码ABC");
  EXPECT_EQ(services.ClipboardText(), "兑换码ABC");
  EXPECT_FALSE(services.keepScreenAwake());
  services.SetKeepScreenAwake(true);
  EXPECT_TRUE(services.keepScreenAwake());
}

TEST(SdlSystemServices, InstallingNothingRestoresHeadless) {
  InstallServices(nullptr);
  EXPECT_NE(dynamic_cast<HeadlessSystemServices*>(&Services()), nullptr);
}

}  // namespace
}  // namespace platform
