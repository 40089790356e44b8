#include "app/GameSetup.h"

#include "engine/Log.h"
#include "foundation/Param.h"
#include "foundation/Settings.h"
#include "platform/DataFolder.h"
#include "platform/HttpClient.h"
#include "ui/startup/GameComponents.h"
#include "ui/startup/StandIns.h"

namespace {

bool SetServer(const Options& options, std::string& error) {
  Settings& settings = GameSettings();
  if (!options.server.empty()) {
    if (std::string refused = platform::RefuseUrl(options.server + "/"); !refused.empty()) {
      error = "--server " + platform::UrlForLog(options.server) + ": " + refused;
      return false;
    }
    if (!settings.Set("domain", options.server, error)) {
      error = "--server " + platform::UrlForLog(options.server) + ": " + error;
      return false;
    }
  }
  // Requests to such an address are refused one by one; say why once, at the start.
  if (std::string refused = platform::RefuseUrl(Param::domain() + "/"); !refused.empty()) {
    engine::LogWarning("the game server " + platform::UrlForLog(Param::domain()) +
                       " will not be reached: " + refused);
  }
  return true;
}

}  // namespace

bool SetUpGame(const Options& options, int argc, const char* const* argv, bool window, std::string& error) {
  if (!ConfigureSettings(GameSettings(), argc, argv)) {
    error = "the settings could not be read (the reason is above)";
    return false;
  }
  if (!SetServer(options, error)) return false;
  GameSettings().Freeze();
  if (!options.dataDir.empty()) platform::DataFolder::SetRootOverride(options.dataDir);
  if (!InstallStandIns(window, error)) return false;
  RegisterGameComponents();
  return true;
}
