#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/GameServer.h"

namespace server {

// `game_server --port N --db FILE [--secret S]`; the secret may also come from
// GAME_CLOUD_SIGN_TEXT (the flag wins). Returns no options and sets `error` on bad input.
std::optional<GameServerOptions> ParseServerCommandLine(const std::vector<std::string>& args,
                                                        const char* secretFromEnv, std::string& error);

inline constexpr const char* kServerUsage =
    "usage: game_server --port N --db FILE [--secret S]\n"
    "  --port N     port on 127.0.0.1 (0 picks a free one)\n"
    "  --db FILE    SQLite database; created and seeded when missing\n"
    "  --secret S   cloud-upload signature secret (default: env GAME_CLOUD_SIGN_TEXT, else built-in)\n";

}  // namespace server
