#include "server/GameServer.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "engine/Log.h"
#include "server/BadRequest.h"

namespace server {
namespace {

const char kSeed[] =
#include "server/SeedSql.inc"
    ;

void LogToStderr(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

using Route = std::string (GameService::*)(const FormFields&);

struct RouteEntry {
  std::string_view path;
  Route handler;
};

constexpr RouteEntry kRoutes[] = {
    {"/Tavrin/VersionCode", &GameService::VersionCode},
    {"/Tavrin/Login", &GameService::Login},
    {"/Tavrin/EnterGame", &GameService::EnterGame},
    {"/Tavrin/CloudSave", &GameService::CloudSave},
    {"/Tavrin/LoadCloud", &GameService::LoadCloud},
    {"/Tavrin/Code", &GameService::Code},
    {"/Common/Time", &GameService::Time},
};

// Every line the server writes, whatever its source, goes through the escaping.
GameServerOptions WithEscapedLog(GameServerOptions options) {
  std::function<void(std::string_view)> write = options.log ? std::move(options.log) : LogToStderr;
  options.log = [write = std::move(write)](std::string_view line) {
    write(engine::EscapeControlCharacters(line));
  };
  return options;
}

}  // namespace

const std::string& BuiltInSeed() {
  static const std::string seed(kSeed);
  return seed;
}

GameServer::GameServer(GameServerOptions options)
    : options_(WithEscapedLog(std::move(options))),
      store_(options_.dbPath, options_.seedSql),
      service_(store_, options_.secret, options_.clock),
      http_(
          options_.limits, [this](const HttpRequest& request) { return Handle(request); }, options_.log) {}

GameServer::~GameServer() {
  Stop();
}

HttpAnswer GameServer::Handle(const HttpRequest& request) {
  const RouteEntry* route = nullptr;
  for (const RouteEntry& entry : kRoutes) {
    if (entry.path == request.path) route = &entry;
  }
  if (!route || request.method != "POST") return {404, "no such request"};
  try {
    return {200, (service_.*route->handler)(FormFields::Parse(request.body))};
  } catch (const BadRequest& bad) {
    return {bad.status(), bad.what()};
  } catch (const std::exception& error) {
    options_.log(std::string("request failed: ") + error.what());
  } catch (...) {
    options_.log("request failed: unknown error");
  }
  return {500, "internal server error"};
}

int GameServer::Start() {
  port_ = http_.Start(options_.port);
  return port_;
}

void GameServer::Stop() {
  http_.Stop();
}

}  // namespace server
