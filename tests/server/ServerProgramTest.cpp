#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "server/ServerCommandLine.h"

namespace {

TEST(ServerCommandLine, ParsesPortDbAndSecret) {
  std::string error;
  auto options =
      server::ParseServerCommandLine({"--port", "8765", "--db", "g.db", "--secret", "s3"}, nullptr, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->port, 8765);
  EXPECT_EQ(options->dbPath, "g.db");
  EXPECT_EQ(options->secret, "s3");
}

TEST(ServerCommandLine, SecretComesFromEnvironmentUnlessGivenElseDefault) {
  std::string error;
  EXPECT_EQ(server::ParseServerCommandLine({"--port", "0", "--db", "g.db"}, "from-env", error)->secret,
            "from-env");
  EXPECT_EQ(
      server::ParseServerCommandLine({"--port", "0", "--db", "g.db", "--secret", "flag"}, "from-env", error)
          ->secret,
      "flag");
  EXPECT_EQ(server::ParseServerCommandLine({"--port", "0", "--db", "g.db"}, "", error)->secret,
            server::kDefaultCloudSecret);
}

TEST(ServerCommandLine, RefusesBadArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--port", "0"},
      {"--db", "g.db"},
      {"--port", "-1", "--db", "g.db"},
      {"--port", "65536", "--db", "g.db"},
      {"--port", "80x", "--db", "g.db"},
      {"--port", "0", "--db"},
      {"--port", "0", "--db", "g.db", "--verbose"},
      {"--port", "0", "--db", "g.db", "--secret", ""},
  };
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(server::ParseServerCommandLine(args, nullptr, error));
    EXPECT_FALSE(error.empty());
  }
}

// Runs the real program: it announces its port, answers, and stops cleanly on SIGTERM.
TEST(ServerProgram, AnnouncesPortServesAndStopsOnSigterm) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("game_server_program_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string db = (dir / "game.db").string();
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::execl(GAME_BINARY_DIR "/server/game_server", "game_server", "--port", "0", "--db", db.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  FILE* stream = ::fdopen(out[0], "r");
  char line[128] = {};
  ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
  int port = 0;
  ASSERT_EQ(std::sscanf(line, "listening on http://127.0.0.1:%d\n", &port), 1) << line;
  EXPECT_TRUE(std::filesystem::exists(db)) << "the database is created when missing";

  httplib::Client client("127.0.0.1", port);
  auto reply = client.Post("/Tavrin/VersionCode", "", "application/x-www-form-urlencoded");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, "20");

  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::fclose(stream);
  std::filesystem::remove_all(dir);
}

}  // namespace
