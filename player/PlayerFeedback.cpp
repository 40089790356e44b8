#include "player/PlayerFeedback.h"

#include "engine/Log.h"

namespace {

class LogFeedback : public PlayerFeedback {
 public:
  void Prompt(const std::string& content) override { engine::Log("prompt: " + content); }
  void Error(const std::string& content) override { engine::Log("error prompt: " + content); }
  void Dialog(const std::string& content) override { engine::Log("dialog: " + content); }
  void MainRefresh() override {}
};

LogFeedback logFeedback;
PlayerFeedback* installed = nullptr;

}  // namespace

void PlayerFeedback::Install(PlayerFeedback* feedback) {
  installed = feedback;
}

PlayerFeedback& PlayerFeedback::Current() {
  return installed ? *installed : logFeedback;
}
