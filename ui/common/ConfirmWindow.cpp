#include "ui/common/ConfirmWindow.h"

void ConfirmWindow::Init() {
  _content = FindChild<engine::Text>("Content/Desc");
  BindButton("Content/YesBtn", [this] { YesClick(); });
  BindButton("Content/NoBtn", [this] { NoClick(); });
  Hide();
}

void ConfirmWindow::Show(const std::string& content, ConfirmCallBack action, std::any obj,
                         Action cancelAction, const std::string&, const std::string&) {
  if (_content) _content->SetText(content);
  _confirm = std::move(action);
  _obj = std::move(obj);
  _cancelAction = std::move(cancelAction);
  SetVisible(true);
}

void ConfirmWindow::YesClick() {
  if (_confirm) _confirm(_obj);
  Hide();
}

void ConfirmWindow::NoClick() {
  if (_cancelAction) _cancelAction();
  Hide();
}

void ConfirmWindow::Hide() {
  SetVisible(false);
}
