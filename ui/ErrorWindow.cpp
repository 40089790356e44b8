#include "ui/ErrorWindow.h"

#include "platform/SystemServices.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"

void ErrorWindow::Init() {
  _desc = FindChild<engine::Text>("Content/Desc");
  _code = FindChild<engine::Text>("Content/Code");
  BindButton("Content/Btn", [this] { Copy(); });
  Hide();
}

void ErrorWindow::Show() {
  if (_desc)
    _desc->SetText(
        "检测到您的账号存在过作弊、修改数据等操作，无法继续进行游戏。如给您带来不便深感歉意，详细情况可联系开"
        "发者进行确认。");
  if (_code) _code->SetText("ErrorCode:" + GameManager::Instance().OpenId);
  SetVisible(true);
}

void ErrorWindow::Hide() {
  SetVisible(false);
}

void ErrorWindow::Copy() {
  platform::Services().SetClipboardText(GameManager::Instance().OpenId);
  WindowManager::Instance().Prompt("复制成功");
}
