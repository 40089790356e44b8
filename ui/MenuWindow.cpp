#include "ui/MenuWindow.h"

#include <exception>
#include <string_view>

#include "engine/Log.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "foundation/Param.h"
#include "foundation/ServerReplies.h"
#include "foundation/ServerReply.h"
#include "foundation/UnityUtils.h"
#include "platform/SignIn.h"
#include "player/CloudSave.h"
#include "player/GameManager.h"
#include "player/SaveManager.h"
#include "ui/WindowManager.h"

namespace {

constexpr std::string_view kLoginScope = "public_profile";
constexpr const char* kBadLoginReply = "服务器返回的登录信息有误，请稍后再试。";
constexpr const char* kUnreadableSave =
    "本地存档已损坏，无法读取。重新开始游戏会把损坏的存档另行保存，并创建新的存档，是否重新开始游戏?";
constexpr const char* kRestoredFromBackup = "本地存档已损坏，已从备份恢复";

std::string ReplyText(const MenuWindow::HttpReply& body) {
  return body && body->isText ? body->text : std::string();
}

WindowManager& Windows() {
  return WindowManager::Instance();
}

}  // namespace

void MenuWindow::Init() {
  _dialog = "当前版本需要强制更新,请到Tap平台或者作者游戏群中下载最新版本。";
  _version = FindChild<engine::Text>("Content/Version");
  _otherObject = FindChild("Windows/OtherWindow");
  BindButton("Content/EnterBtn", [this] { EnterBtn(); });
  BindButton("Content/OtherBtn", [this] { OtherBtn(); });
  BindButton("Windows/OtherWindow/Content/LoadCloudBtn", [this] { LoadCloudBtn(); });
  BindButton("Windows/OtherWindow/Content/ReShouquanBtn", [this] { ReShouquanBtn(); });
  BindButton("Windows/OtherWindow/Content/ReStartBtn", [this] { ReStartBtn(); });
  BindButton("Windows/OtherWindow/Image", [this] { MoreHide(); });
  MoreHide();
  Hide();
}

void MenuWindow::Show() {
  if (_version)
    _version->SetText("当前版本：" + std::to_string(Param::MajorVersion) + "." +
                      std::to_string(Param::MinorVersion));
  SetVisible(true);
}

void MenuWindow::Hide() {
  SetVisible(false);
}

void MenuWindow::OtherBtn() {
  if (_otherObject) _otherObject->SetActive(true);
}

void MenuWindow::MoreHide() {
  if (_otherObject) _otherObject->SetActive(false);
}

void MenuWindow::EnterBtn() {
  if (_signingIn) return;
  _signingIn = true;
  const GameManager& game = GameManager::Instance();
  HttpUtils::Post(
      Param::domain() + "/Tavrin/Login",
      {{"open_id", game.OpenId}, {"union_id", game.UnionId}, {"tap_name", game.TapName}},
      HttpUtils::WhileAlive(engine::RefTo(this), [this](const HttpError& err, const HttpReply& body) {
        EnterGameCallBack(err, body);
      }));
}

void MenuWindow::EnterGameCallBack(const HttpError& err, const HttpReply& body) {
  _signingIn = false;
  if (err) return ShowMessage(*err);
  const std::optional<LoginReply> reply = ReadLoginReply(ReplyText(body));
  if (!reply) {
    engine::LogWarning("sign-in: the server's reply is malformed");
    return ShowMessage(kBadLoginReply);
  }
  if (reply->minVersionCode > 0 && Param::versionCode < reply->minVersionCode) return ShowMessage(_dialog);
  GameManager& game = GameManager::Instance();
  game.SetVip(reply->vip == 1);
  game.SetQq(reply->groupLink);
  if (reply->refused > 0) return Windows().ErrorWindow();
  EnterGame();
}

void MenuWindow::EnterGame() {
  SaveManager& saves = SaveManager::Instance();
  GameManager& game = GameManager::Instance();
  // A cloud copy just installed is the game, on disk or not: reading the disk would bring back the
  // game it replaced. One the disk refused is tried again.
  if (_cloudCopy != CloudCopy::None && game.Save()) {
    if (_cloudCopy == CloudCopy::NotWritten && saves.Save()) _cloudCopy = CloudCopy::Written;
    PostEntryRequests();
    return OpenBaseScreen();
  }
  LoadResult result;
  if (saves.HasSave()) result = saves.Load();
  switch (result.status) {
    case LoadStatus::Unreadable:
      return AskToStartAgain(result.error);
    case LoadStatus::Missing:
      game.CreateNewSave();
      return OpenBaseScreen();
    case LoadStatus::RestoredFromBackup:
      Windows().Prompt(kRestoredFromBackup);
      break;
    case LoadStatus::Loaded:
      break;
  }
  game.SetSave(std::move(result.save));
  PostEntryRequests();
  OpenBaseScreen();
}

void MenuWindow::AskToStartAgain(const std::string& reason) {
  engine::LogError("saved game: cannot be read: " + reason);
  Windows().Confirm(kUnreadableSave, [self = engine::RefTo(this)](const std::any&) {
    if (self) self->StartAgain();
  });
}

void MenuWindow::StartAgain() {
  SaveManager& saves = SaveManager::Instance();
  if (!saves.SetAsideUnreadable()) return ShowMessage("存档处理失败：" + saves.LastError());
  GameManager::Instance().CreateNewSave();
  OpenBaseScreen();
}

void MenuWindow::PostEntryRequests() {
  const GameManager& game = GameManager::Instance();
  engine::Ref<MenuWindow> self = engine::RefTo(this);
  HttpUtils::Post(Param::domain() + "/Common/Time", {},
                  HttpUtils::WhileAlive(self, [this](const HttpError& err, const HttpReply& body) {
                    RefreshLixianAndAd(err, body);
                  }));
  const ::Save* save = game.Save();
  HttpUtils::Post(Param::domain() + "/Tavrin/EnterGame",
                  {{"open_id", game.OpenId},
                   {"jinqian", std::to_string(game.Jinqian())},
                   {"error", save ? CloudSave::TamperReport(*save) : std::string()}},
                  HttpUtils::WhileAlive(self, [this](const HttpError& err, const HttpReply& body) {
                    NullFunction(err, body);
                  }));
}

void MenuWindow::OpenBaseScreen() {
  Hide();
  Windows().ShowMain();
}

void MenuWindow::RefreshLixianAndAd(const HttpError& err, const HttpReply& body) {
  if (err) return ShowMessage(*err);
  const std::optional<int> time = ParseReplyInt(ReplyText(body));
  if (!time) {
    engine::LogWarning("daily reset: the server's time is not an integer");
    return;
  }
  RefreshAd(*time);
  EventManager::Instance().Emit(EventText::RefreshShoAdIcon);
}

void MenuWindow::RefreshAd(int time) {
  GameManager& game = GameManager::Instance();
  const ::Save* save = game.Save();
  if (!save) return;
  if (UnityUtils::TimeToDateInt(time) > UnityUtils::TimeToDateInt(save->adData.RefreshTime)) {
    game.RefreshAdTime(time);
    game.RefreshAd();
  }
}

void MenuWindow::NullFunction(const HttpError&, const HttpReply&) {}

void MenuWindow::LoadCloudBtn() {
  Windows().Confirm("加载云存档每日仅限2次机会。加载云存档后本地存档将丢失，是否加载云存档？",
                    [self = engine::RefTo(this)](const std::any& obj) {
                      if (self) self->LoadCloud(obj);
                    });
}

void MenuWindow::LoadCloud(const std::any&) {
  const GameManager& game = GameManager::Instance();
  if (game.OpenId.empty()) return ShowMessage("账号信息获取失败");
  HttpUtils::Post(
      Param::domain() + "/Tavrin/LoadCloud",
      {{"open_id", game.OpenId}, {"update_code", std::to_string(Param::versionCode)}},
      HttpUtils::WhileAlive(engine::RefTo(this), [this](const HttpError& err, const HttpReply& body) {
        CloudLoadCallBack(err, body);
      }));
}

void MenuWindow::CloudLoadCallBack(const HttpError& err, const HttpReply& body) {
  if (err) return ShowMessage(*err);
  const std::string text = ReplyText(body);
  if (text == "Null") return Windows().Error("暂无云存档数据");
  if (text == "Loaded") return Windows().Error("今日已加载过2次云存档，无法再次加载。");
  if (text == "Update") return ShowMessage(_dialog);
  switch (CloudSave::LoadCloudCopy(text)) {
    case CloudSave::Loaded::Refused:
      // Nothing changed; the player has been told why.
      return;
    case CloudSave::Loaded::Installed:
      _cloudCopy = CloudCopy::Written;
      break;
    case CloudSave::Loaded::NotWritten:
      _cloudCopy = CloudCopy::NotWritten;
      break;
  }
  EnterBtn();
}

void MenuWindow::ReStartBtn() {
  Windows().Confirm("重新开始游戏原来存档将会被删除，是否重新开始游戏?",
                    [self = engine::RefTo(this)](const std::any& obj) {
                      if (self) self->ReStartBtnCallBack(obj);
                    });
}

void MenuWindow::ReStartBtnCallBack(const std::any&) {
  SaveManager& saves = SaveManager::Instance();
  // Entering would bring the old game back.
  if (!saves.Delete()) return ShowMessage("存档删除失败：" + saves.LastError());
  _cloudCopy = CloudCopy::None;
  EnterBtn();
}

void MenuWindow::ReShouquanBtn() {
  UserLogin();
}

void MenuWindow::UserLogin() {
  try {
    platform::SignInSdk().Login({std::string(kLoginScope)},
                                [self = engine::RefTo(this)](const platform::LoginResult& result) {
                                  if (!self) return;
                                  if (result.status == platform::LoginStatus::Cancelled)
                                    return self->ShowMessage("授权已取消");
                                  if (result.status == platform::LoginStatus::Failed)
                                    return self->ShowMessage(result.error);
                                  try {
                                    GameManager::Instance().RefreshTapIdentifier(
                                        result.account.openId, result.account.unionId, result.account.name);
                                    platform::SignInSdk().StartCompliance(result.account.unionId);
                                    Windows().Prompt(result.account.name + "账号授权成功");
                                  } catch (const std::exception& error) {
                                    self->ShowMessage(error.what());
                                  }
                                });
  } catch (const std::exception& error) {
    ShowMessage(error.what());
  }
}

void MenuWindow::ShowMessage(const std::string& text) {
  Windows().Dialog(text, DialogType::Normal, engine::TextAnchor::MiddleCenter, nullptr, 0);
}
