#include "ui/startup/Boot.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "data/AnimationManager.h"
#include "data/BuildManager.h"
#include "data/ColorManager.h"
#include "data/DuihuanManager.h"
#include "data/ExperienceManager.h"
#include "data/ImportantManager.h"
#include "data/ItemManager.h"
#include "data/JianghuManager.h"
#include "data/LevelManager.h"
#include "data/MenpaiManager.h"
#include "data/PassiveManager.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "data/TalentManager.h"
#include "data/ThrowManager.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Properties.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/EventManager.h"
#include "foundation/Param.h"
#include "foundation/ServerReply.h"
#include "foundation/TimerMgr.h"
#include "foundation/ToponManager.h"
#include "platform/RewardedVideo.h"
#include "platform/SignIn.h"
#include "platform/SystemServices.h"
#include "player/DuanzaoManager.h"
#include "player/GameManager.h"
#include "player/SaveCatalogue.h"
#include "player/SaveManager.h"
#include "ui/UIMgr.h"
#include "ui/WindowManager.h"
#include "ui/startup/StartupStatus.h"

namespace {

// The SDK's own diagnostics name placements and ids: only debug builds turn them on.
#ifdef NDEBUG
constexpr bool kSdkDebugLog = false;
#else
constexpr bool kSdkDebugLog = true;
#endif

struct ManagerStep {
  const char* name;
  std::function<bool()> init;
};

// Later managers read earlier ones, so the order is fixed.
std::vector<ManagerStep> ManagerSteps() {
  return {
      {"GameManager", [] { return GameManager::Instance().Init(), true; }},
      {"RoleManager", [] { return RoleManager::Instance().Init(); }},
      {"ThrowManager", [] { return ThrowManager::Instance().Init(); }},
      {"SkillManager", [] { return SkillManager::Instance().Init(); }},
      {"LevelManager", [] { return LevelManager::Instance().Init(); }},
      {"MenpaiManager", [] { return MenpaiManager::Instance().Init(); }},
      {"AnimationManager", [] { return AnimationManager::Instance().LoadAnimations(); }},
      {"ItemManager", [] { return ItemManager::Instance().Init(); }},
      {"TalentManager", [] { return TalentManager::Instance().Init(); }},
      {"EventManager", [] { return EventManager::Instance().Init(), true; }},
      {"ExperienceManager", [] { return ExperienceManager::Instance().Init(); }},
      {"ColorManager", [] { return ColorManager::Instance().Init(); }},
      {"JianghuManager", [] { return JianghuManager::Instance().Init(); }},
      {"DuihuanManager", [] { return DuihuanManager::Instance().Init(); }},
      {"BuildManager", [] { return BuildManager::Instance().Init(); }},
      {"ImportantManager", [] { return ImportantManager::Instance().Init(); }},
      {"DuanzaoManager", [] { return DuanzaoManager::Instance().Init(), true; }},
      {"PassiveManager", [] { return PassiveManager::Instance().Init(); }},
      {"TimerMgr", [] { return TimerMgr::Instance().Init(), true; }},
  };
}

void ComplianceCallBack(int code, const std::string& message) {
  engine::Log("sign-in: age compliance answered " + std::to_string(code) + " (" + message + ")");
}

}  // namespace

void Boot::Configure(engine::Properties& properties) {
  properties.Read("targetFrameRate", targetFrameRate);
}

void Boot::Awake() {
  InitTap();
  InitToponSDK();
  if (!Init()) return;
  TapLogin();
}

void Boot::InitTap() {
  _tapClientId = Param::TapClientId();
  _tapClientToken = Param::TapClientToken();
  platform::SignIn& sdk = platform::SignInSdk();
  sdk.Init({_tapClientId, _tapClientToken, /*showSwitchAccount=*/false, /*useAgeRange=*/true});
  sdk.RegisterComplianceCallback(ComplianceCallBack);
}

void Boot::InitToponSDK() {
  platform::RewardedVideo& sdk = platform::RewardedVideoSdk();
  sdk.Init(ToponManager::APPID(), ToponManager::APPKEY());
  sdk.SetDebugLog(kSdkDebugLog);
  ToponManager& topon = ToponManager::Instance();
  topon.SetHooks({[] { return GameManager::Instance().IsVip(); },
                  [](const std::string& message) {
                    if (engine::Ref<WindowManager> windows = WindowManager::Existing())
                      windows->Error(message);
                  }});
  topon.LoadRewardAD();
}

bool Boot::Init() {
  engine::Time::SetTargetFrameRate(targetFrameRate);
  engine::Ref<engine::Camera> camera = LoadCamera();
  if (!camera) {
    ReportStartupFailure("\"Prefabs/Camera\" did not give a camera");
    return false;
  }
  if (!LoadCanvas()) {
    ReportStartupFailure("\"Prefabs/Canvas\" could not be created");
    return false;
  }
  return InitManagers() && InitWindows(camera);
}

bool Boot::InitManagers() {
  for (const ManagerStep& step : ManagerSteps()) {
    if (!step.init()) {
      ReportStartupFailure(std::string(step.name) + " could not load its table (see the line above)");
      return false;
    }
  }
  // Saved games are checked against the tables from now on.
  SaveManager::Instance().SetCatalogue(SaveCatalogue::FromManagers());
  return true;
}

bool Boot::InitWindows(engine::Ref<engine::Camera> camera) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("GameRoot");
  root->AddComponent<UIMgr>()->Init();
  engine::Ref<WindowManager> windows = root->AddComponent<WindowManager>();
  if (!windows->Init()) {
    ReportStartupFailure("the canvas lacks a window (the paths are in the log)");
    return false;
  }
  windows->SetCamera(camera);
  return true;
}

void Boot::TapLogin() {
  engine::Ref<Boot> self = engine::RefTo(this);
  platform::SignInSdk().GetCurrentAccount([self](const platform::AccountQueryResult& result) {
    if (!self) return;
    if (result.failed) return self->ShowUserInfoError(result.error);
    try {
      if (result.account) {
        self->TapLoginSuccess(result.account->openId, result.account->unionId, result.account->name);
      } else {
        self->UserLogin();
      }
    } catch (const std::exception& error) {
      self->ShowUserInfoError(error.what());
    }
  });
}

void Boot::ShowUserInfoError(const std::string& message) {
  engine::LogWarning("sign-in: the current account could not be read: " + message);
  WindowManager::Instance().Dialog("获取用户信息失败 " + message, DialogType::Normal,
                                   engine::TextAnchor::MiddleCenter, nullptr, 0);
}

void Boot::UserLogin() {
  engine::Ref<Boot> self = engine::RefTo(this);
  // A login that cannot even start ends the game like a failed one, not with the account dialog.
  try {
    platform::SignInSdk().Login({kLoginScope}, [self](const platform::LoginResult& result) {
      if (!self) return;
      if (result.status == platform::LoginStatus::Cancelled) {
        engine::Log("sign-in: the player cancelled the login");
        platform::Services().Quit();
        return;
      }
      if (result.status == platform::LoginStatus::Failed) return QuitAfterFailedLogin(result.error);
      try {
        self->TapLoginSuccess(result.account.openId, result.account.unionId, result.account.name);
      } catch (const std::exception& error) {
        QuitAfterFailedLogin(error.what());
      }
    });
  } catch (const std::exception& error) {
    QuitAfterFailedLogin(error.what());
  }
}

void Boot::QuitAfterFailedLogin(const std::string& reason) {
  ReportStartupFailure("sign-in failed: " + reason);
  platform::Services().Quit();
}

void Boot::TapLoginSuccess(const std::string& openId, const std::string& unionId,
                           const std::string& tapName) {
  GameManager::Instance().RefreshTapIdentifier(openId, unionId, tapName);
  platform::SignInSdk().StartCompliance(unionId);
  ApkUpdate();
  EnterGame();
}

void Boot::ApkUpdate() {
  HttpUtils::Post(Param::domain() + "/Tavrin/VersionCode", {}, VersionCheckCallBack);
}

void Boot::VersionCheckCallBack(const std::optional<std::string>& err, const std::optional<HttpBody>& body) {
  // The transport's reason is logged by the HTTP layer.
  if (err) {
    engine::LogWarning("version check: no reply from the server; the game goes on without it");
    return;
  }
  // The body itself stays out of the log.
  std::optional<int> serverCode = body && body->isText ? ParseReplyInt(body->text) : std::nullopt;
  if (!serverCode) {
    engine::LogWarning("version check: the reply is not a version code");
    return;
  }
  bool newer = *serverCode > Param::versionCode;
  engine::Log("version check: the server's version is " + std::to_string(*serverCode) +
              (newer ? ", newer than this one" : ""));
  if (newer) platform::SignInSdk().ShowUpdatePrompt([] {});
}

void Boot::EnterGame() {
  if (!engine::LoadScene("Scenes/Main")) ReportStartupFailure("the scene \"Scenes/Main\" is missing");
}

engine::Ref<engine::Camera> Boot::LoadCamera() {
  engine::Ref<engine::GameObject> object = engine::Instantiate("Prefabs/Camera");
  if (!object) return nullptr;
  object->SetName("Camera");
  object->SetPosition({0, 0, -10});
  engine::DontDestroyOnLoad(object);
  engine::Ref<engine::Camera> camera = object->GetComponent<engine::Camera>();
  if (camera)
    camera->SetOrthographicSize(OrthographicSize(engine::Screen::width(), engine::Screen::height()));
  return camera;
}

engine::Ref<engine::GameObject> Boot::LoadCanvas() {
  engine::Ref<engine::GameObject> canvas = engine::Instantiate("Prefabs/Canvas");
  if (!canvas) return nullptr;
  canvas->SetName("Canvas");
  canvas->SetPosition({0, 0, 0});
  engine::DontDestroyOnLoad(canvas);
  return canvas;
}

float Boot::OrthographicSize(int width, int height) {
  if (width <= 0 || height <= 0) return 5;
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  if (w / h < 0.5f) return h * 2.5f / w;
  return 5;
}
