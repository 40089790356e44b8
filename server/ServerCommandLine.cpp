#include "server/ServerCommandLine.h"

#include <charconv>

namespace server {
namespace {

bool ParsePort(const std::string& text, int& port) {
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, port);
  return !text.empty() && error == std::errc() && end == last && port >= 0 && port <= 65535;
}

}  // namespace

std::optional<GameServerOptions> ParseServerCommandLine(const std::vector<std::string>& args,
                                                        const char* secretFromEnv, std::string& error) {
  GameServerOptions options;
  if (secretFromEnv && *secretFromEnv) options.secret = secretFromEnv;
  bool havePort = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag != "--port" && flag != "--db" && flag != "--secret") {
      error = "unknown argument: " + flag;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (flag == "--port") {
      if (!ParsePort(value, options.port)) {
        error = "bad port: " + value;
        return std::nullopt;
      }
      havePort = true;
    } else if (flag == "--db") {
      options.dbPath = value;
    } else {
      options.secret = value;
    }
  }
  if (!havePort || options.dbPath.empty()) {
    error = "--port and --db are required";
    return std::nullopt;
  }
  if (options.secret.empty()) {
    error = "the secret must not be empty";
    return std::nullopt;
  }
  return options;
}

}  // namespace server
