#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProgram.h"
#include "tests/platform/HttpTestServer.h"
#include "tests/support/ScratchDir.h"

namespace {

constexpr const char* kQuitScript = "wait 1\nquit\n";

bool HasLineStartingWith(const std::string& output, const std::string& start) {
  return output.starts_with(start) || output.find("\n" + start) != std::string::npos;
}

// The real program logs the server address it was given: never its password, never a line of its own.
class ServerAddressLogTest : public ::testing::Test {
 protected:
  ServerAddressLogTest() : scratch_(test_support::ScratchDir("server-address-log")) {
    HttpTestServer closed;
    closedUrl_ = "http://127.0.0.1:" + std::to_string(closed.Start());
    closed.Stop();
  }

  GameRun Play(const std::string& serverUrl, const std::vector<std::string>& environment = {}) {
    return PlayGame(scratch_, "null", serverUrl, (scratch_ / "data").string(), kQuitScript, environment);
  }

  std::filesystem::path scratch_;
  std::string closedUrl_;  // nothing listens there
};

TEST_F(ServerAddressLogTest, CredentialsInTheAddressStayOutOfTheLog) {
  const std::string withCredentials = "http://player:hunter2@" + closedUrl_.substr(7);
  const GameRun run = Play(withCredentials);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("http: POST " + closedUrl_ + "/Tavrin/VersionCode failed: "), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("hunter2"), std::string::npos) << run.output;

  const GameRun refused = Play("", {"GAME_DOMAIN=http://player:hunter2@game.example.com"});
  EXPECT_NE(refused.output.find("the game server http://game.example.com will not be reached"),
            std::string::npos)
      << refused.output;
  EXPECT_EQ(refused.output.find("hunter2"), std::string::npos) << refused.output;
}

TEST_F(ServerAddressLogTest, ALineBreakInTheAddressCannotForgeALogLine) {
  const std::string forged = closedUrl_ + "\r\n[error] forged";
  // From the settings the game starts and logs the address as it refuses it; from the command line
  // it stops with it.
  const GameRun fromSettings = Play("", {"GAME_DOMAIN=" + forged});
  EXPECT_EQ(fromSettings.status, 0) << fromSettings.output;
  const GameRun fromCommandLine = Play(forged);
  EXPECT_EQ(fromCommandLine.status, 2) << fromCommandLine.output;
  for (const GameRun* run : {&fromSettings, &fromCommandLine}) {
    EXPECT_NE(run->output.find(closedUrl_ + "\\x0d\\x0a[error] forged"), std::string::npos) << run->output;
    EXPECT_FALSE(HasLineStartingWith(run->output, "[error] forged")) << run->output;
  }
}

}  // namespace
