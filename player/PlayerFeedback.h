#pragma once

#include <string>

// How player-state operations talk to the player. The screens sit above this layer, so the window
// facade installs itself here at start-up; until then (and in tests without one) messages go to the
// debug log.
//   Prompt      a toast
//   Error       an error toast
//   Dialog      a plain message box (normal size, centred text, no action, closed by the player)
//   MainRefresh the base screen shows the player state again
class PlayerFeedback {
 public:
  virtual ~PlayerFeedback() = default;
  virtual void Prompt(const std::string& content) = 0;
  virtual void Error(const std::string& content) = 0;
  virtual void Dialog(const std::string& content) = 0;
  virtual void MainRefresh() = 0;

  // Null restores the log. The installed object must outlive its installation.
  static void Install(PlayerFeedback* feedback);
  static PlayerFeedback& Current();
};
