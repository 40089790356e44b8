#include "ui/startup/StandIns.h"

#include <memory>
#include <optional>
#include <utility>

#include "foundation/Settings.h"
#include "platform/DataFolder.h"
#include "platform/RewardedVideoLocal.h"
#include "platform/SignInLocal.h"
#include "ui/WindowManager.h"

namespace {

void ShowUpdateNotice(std::function<void()> onCancel) {
  engine::Ref<WindowManager> windows = WindowManager::Existing();
  if (!windows) return;
  windows->Dialog("发现新版本，请到Tap平台下载最新版本。", DialogType::Normal,
                  engine::TextAnchor::MiddleCenter, std::move(onCancel), 0);
}

}  // namespace

bool InstallStandIns(bool window, std::string& error) {
  std::optional<platform::SignInScript> script =
      platform::SignInScript::Parse(GameSettings().Get("sign_in_script"), error);
  if (!script) return false;
  auto signIn = std::make_unique<platform::SignInLocal>(
      platform::DataFolder(platform::DataFolder::DefaultRoot()), *script);
  signIn->SetUpdatePromptPresenter(ShowUpdateNotice);
  platform::InstallSignIn(std::move(signIn));
  platform::InstallRewardedVideo(
      std::make_unique<platform::RewardedVideoLocal>(platform::RewardedVideoLocalOptions{.overlay = window}));
  return true;
}
