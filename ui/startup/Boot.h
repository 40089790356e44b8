#pragma once

#include <optional>
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "foundation/HttpUtils.h"

// The boot scene's driver: when it comes alive it sets up the platform SDKs, the camera and the
// canvas, every manager with its tables and the window registry, then signs the player in and
// switches to the main scene. A step that cannot go on reports a start-up failure
// (StartupStatus.h) and the chain stops there, leaving the boot scene in place.
//
// Boot and Main live here, at the top of the game, because they call into every layer below
// (tables, player state, battle, windows). The one service below that needs the layers above,
// ToponManager, is handed who is VIP and how to show an error toast here (ToponManager::SetHooks).
class Boot : public engine::Component {
 public:
  static constexpr const char* kLoginScope = "public_profile";

  int targetFrameRate = 60;

  void Configure(engine::Properties& properties) override;
  void Awake() override;

  void InitTap();
  void InitToponSDK();
  // False when start-up stopped.
  bool Init();
  void TapLogin();
  void UserLogin();
  void TapLoginSuccess(const std::string& openId, const std::string& unionId, const std::string& tapName);
  // Posts the version check; the reply may come after this object is gone, so it needs none.
  static void ApkUpdate();
  static void VersionCheckCallBack(const std::optional<std::string>& err,
                                   const std::optional<HttpBody>& body);
  void EnterGame();

  engine::Ref<engine::Camera> LoadCamera();
  engine::Ref<engine::GameObject> LoadCanvas();

  // 5, or height × 2.5 / width on a screen narrower than 1 : 2.
  static float OrthographicSize(int width, int height);

 private:
  bool InitManagers();
  bool InitWindows(engine::Ref<engine::Camera> camera);
  void ShowUserInfoError(const std::string& message);
  static void QuitAfterFailedLogin(const std::string& reason);

  std::string _tapClientId;
  std::string _tapClientToken;
};
