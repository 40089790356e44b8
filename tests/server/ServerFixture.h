#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "server/GameServer.h"

namespace server_test {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes a form the way the game sends it (UTF-8, unreserved bytes kept).
inline std::string EncodeForm(const Fields& fields) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    for (const std::string* part : {&name, &value}) {
      for (const unsigned char c : *part) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
          body += static_cast<char>(c);
        } else {
          body += '%';
          body += kHex[c >> 4];
          body += kHex[c & 0x0F];
        }
      }
      if (part == &name) body += '=';
    }
  }
  return body;
}

// A server on a free port over a fresh database, with a clock the test moves.
class ServerTest : public ::testing::Test {
 protected:
  // 2024-03-01 12:00:00 UTC, 20:00 at UTC+8.
  static constexpr std::int64_t kNoon = 1709294400;

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("game_server_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  void TearDown() override {
    server_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Starts the server; extraSeed runs after the built-in seed on the new database.
  void StartServer(const std::string& extraSeed = "", const server::HttpServerLimits& limits = {}) {
    server::GameServerOptions options;
    options.dbPath = (dir_ / "game.db").string();
    options.clock = [this] { return now_.load(); };
    options.seedSql = server::BuiltInSeed() + extraSeed;
    options.limits = limits;
    options.log = [this](std::string_view line) {
      std::lock_guard lock(logMutex_);
      log_ += std::string(line) + "\n";
    };
    server_ = std::make_unique<server::GameServer>(std::move(options));
    port_ = server_->Start();
  }

  httplib::Result PostRaw(const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", port_);
    return client.Post(path, body, "application/x-www-form-urlencoded");
  }

  // Posts a form and expects status 200; returns the reply text.
  std::string Post(const std::string& path, const Fields& fields) {
    auto result = PostRaw(path, EncodeForm(fields));
    EXPECT_TRUE(result) << path << ": no reply";
    if (!result) return {};
    EXPECT_EQ(result->status, 200) << path << ": " << result->body;
    return result->body;
  }

  std::string Login(const std::string& openId) {
    return Post("/Tavrin/Login", {{"open_id", openId}, {"union_id", "u-" + openId}, {"tap_name", "侠客"}});
  }

  std::string Log() {
    std::lock_guard lock(logMutex_);
    return log_;
  }

  std::filesystem::path dir_;
  std::atomic<std::int64_t> now_{kNoon};
  std::unique_ptr<server::GameServer> server_;
  int port_ = 0;
  std::mutex logMutex_;
  std::string log_;
};

}  // namespace server_test
