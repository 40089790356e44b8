#pragma once

#include <string>

#include "player/PlayerFeedback.h"

// Player-state messages shown through the window facade: toasts, error toasts, plain dialogs and
// the base screen's refresh. Does nothing harmful once the window manager is gone.
class WindowFeedback : public PlayerFeedback {
 public:
  static WindowFeedback& Shared();

  void Prompt(const std::string& content) override;
  void Error(const std::string& content) override;
  void Dialog(const std::string& content) override;
  void MainRefresh() override;
};
