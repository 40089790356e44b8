#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The values a build leaves open (server address, SDK identifiers, shared texts). Each key has a
// documented default; a settings file and then environment variables override it, and the start-up
// code may set a value from its command line before it freezes the store. Values never change after
// start-up, and they are never written to the log (some are secrets).
//
// Keys, their environment variables and defaults:
//   domain               GAME_DOMAIN               http://127.0.0.1:8765 (the local game server;
//                                                  an absolute http/https address, trailing '/' dropped)
//   tap_client_id        GAME_TAP_CLIENT_ID        localclient0000001
//   tap_client_token     GAME_TAP_CLIENT_TOKEN     LocalClientToken000000000000000000000000
//   ad_app_id            GAME_AD_APP_ID            a0000000000001
//   ad_app_key           GAME_AD_APP_KEY           a00000000000000000000000000000001
//   ad_placement_id      GAME_AD_PLACEMENT_ID      b0000000000001
//   group_link           GAME_GROUP_LINK           https://example.com/group
//   cloud_sign_text      GAME_CLOUD_SIGN_TEXT      jianghu-local-cloud-sign (shared with the game server)
//   sign_in_script       GAME_SIGN_IN_SCRIPT       (empty) what the local sign-in does: cancel, fail[:TEXT],
//                                                  query-error[:TEXT] (tests; see platform/SignInLocal.h)
//   http_timeout         GAME_HTTP_TIMEOUT         60 (seconds a request to the game server may take,
//                                                  a whole number from 1 to 600)
//
// A settings file is either a JSON object of strings ({"domain": "http://host:1234"}) or lines of
// key=value ('#' starts a comment line; white space around keys and values is dropped). It is a
// regular file of at most kMaxFileBytes; anything else (a folder, a pipe, a device), an unknown key or
// a malformed file is an error.
class Settings {
 public:
  struct Entry {
    std::string key;
    std::string defaultValue;
  };
  static const std::vector<Entry>& Known();
  // GAME_ followed by the key in capitals.
  static std::string EnvironmentName(std::string_view key);

  // A settings file is a few hundred bytes; a larger one is refused unread.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  Settings();

  // Reads a settings file; on failure nothing is changed and error names the file and the fault.
  bool LoadFile(const std::filesystem::path& file, std::string& error);
  bool LoadText(std::string_view text, std::string_view origin, std::string& error);
  // Applies every GAME_<KEY> variable that is set.
  bool ApplyEnvironment(std::string& error);
  // False for an unknown key, an invalid value or a frozen store.
  bool Set(std::string_view key, std::string_view value, std::string& error);
  void Freeze() { frozen_ = true; }
  bool Frozen() const { return frozen_; }

  // The value of a known key; the empty text for an unknown one.
  const std::string& Get(std::string_view key) const;

 private:
  bool Apply(const std::map<std::string, std::string>& values, std::string_view origin, std::string& error);

  std::map<std::string, std::string, std::less<>> values_;
  bool frozen_ = false;
};

// The store the game reads (Param's settings).
Settings& GameSettings();

// Start-up: the file named by "--settings FILE" (or "--settings=FILE"), else by the environment
// variable GAME_SETTINGS, then the GAME_<KEY> variables. Logs and returns false on any error.
// The caller sets its own command-line values afterwards and then calls Freeze():
//   if (!ConfigureSettings(GameSettings(), argc, argv)) return 1;
//   ... GameSettings().Set("domain", serverFromCommandLine, error) ...
//   GameSettings().Freeze();
bool ConfigureSettings(Settings& settings, int argc, const char* const* argv);
