#include "ui/JoinWindow.h"

#include "foundation/Param.h"
#include "platform/SystemServices.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"

void JoinWindow::Init() {
  _desc = FindChild<engine::Text>("Content/Desc");
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Join(); });
  Hide();
}

void JoinWindow::Show() {
  if (_desc) _desc->SetText("游戏是作者个人开发，能力有限。如发现bug或有任何问题可以加群联系作者。");
  SetVisible(true);
}

void JoinWindow::Hide() {
  SetVisible(false);
}

void JoinWindow::Join() {
  const std::string& sent = GameManager::Instance().QQNumber();
  const std::string& link = sent.empty() ? Param::GroupLink() : sent;
  if (!platform::Services().OpenUrl(link)) WindowManager::Instance().Error("无法打开群链接");
}
