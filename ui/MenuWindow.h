#pragma once

#include <any>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "foundation/HttpUtils.h"
#include "ui/UiComponent.h"

// The title menu: signs the player in to the game server, applies its verdicts, loads or creates the
// saved game and opens the base screen. Its secondary panel loads the cloud copy, re-authorises the
// platform account and restarts from scratch.
class MenuWindow : public UiComponent {
 public:
  using HttpError = std::optional<std::string>;
  using HttpReply = std::optional<HttpBody>;

  void Init();
  void Show();
  void Hide();

  void OtherBtn();
  void MoreHide();

  void EnterBtn();
  void EnterGameCallBack(const HttpError& err, const HttpReply& body);
  void EnterGame();
  void RefreshLixianAndAd(const HttpError& err, const HttpReply& body);
  void RefreshAd(int time);
  void NullFunction(const HttpError& err, const HttpReply& body);

  void LoadCloudBtn();
  void LoadCloud(const std::any& obj);
  void CloudLoadCallBack(const HttpError& err, const HttpReply& body);

  void ReStartBtn();
  void ReStartBtnCallBack(const std::any& obj);

  void ReShouquanBtn();
  void UserLogin();

 private:
  void AskToStartAgain(const std::string& reason);
  void StartAgain();
  void OpenBaseScreen();
  void PostEntryRequests();
  void ShowMessage(const std::string& text);

  engine::Ref<engine::Text> _version;
  engine::Ref<engine::GameObject> _otherObject;
  std::string _dialog;
  // A sign-in is under way: a second tap waits for its reply instead of entering twice.
  bool _signingIn = false;
  // A cloud copy installed here, and whether it reached the disk; entering uses it.
  enum class CloudCopy { None, Written, NotWritten };
  CloudCopy _cloudCopy = CloudCopy::None;
};
