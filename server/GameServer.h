#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/GameService.h"
#include "server/GameStore.h"
#include "server/HttpServer.h"

namespace server {

// The seed applied to a new database (server/seed.sql, built into the program).
const std::string& BuiltInSeed();

// Default of the secret mixed into cloud-upload signatures: the same as the game's setting
// cloud_sign_text (and the same environment variable, GAME_CLOUD_SIGN_TEXT, overrides both).
inline constexpr std::string_view kDefaultCloudSecret = "jianghu-local-cloud-sign";

struct GameServerOptions {
  std::string dbPath;
  std::string secret = std::string(kDefaultCloudSecret);
  int port = 0;  // 0 picks a free port
  HttpServerLimits limits;
  Clock clock = SystemClock();
  std::string seedSql = BuiltInSeed();
  // One line per request (method, path, status); never bodies, tokens or keys. Control characters
  // come escaped.
  std::function<void(std::string_view)> log;
};

// The game server on 127.0.0.1: the game's requests over HTTP, state in SQLite.
class GameServer {
 public:
  // Opens (and when new, seeds) the database; throws std::runtime_error on failure.
  explicit GameServer(GameServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds and starts answering on a thread of its own; returns once requests are accepted.
  // Returns the bound port; throws std::runtime_error when the port cannot be bound.
  int Start();
  void Stop();
  int port() const { return port_; }

 private:
  HttpAnswer Handle(const HttpRequest& request);

  GameServerOptions options_;
  GameStore store_;
  GameService service_;
  HttpServer http_;
  int port_ = 0;
};

}  // namespace server
