#include "ui/common/DialogWindow.h"

#include "engine/Time.h"

void DialogWindow::Init() {
  _content = FindChild<engine::Text>("Content/Desc");
  _rectTransform = FindChild<engine::RectTransform>("Content");
  _textRectTransform = FindChild<engine::RectTransform>("Content/Desc");
  BindButton("Image", [this] { Close(); });
  BindButton("Content/CloseBtn", [this] { Close(); });
  Hide();
}

void DialogWindow::Show(const std::string& content, DialogType dialogType, engine::TextAnchor alignment,
                        Action action, float durationTime) {
  bool big = dialogType == DialogType::Big;
  if (_rectTransform) _rectTransform->SetHeight(big ? BigHeight : NormalHeight);
  if (_textRectTransform) _textRectTransform->SetHeight(big ? BigTextHeight : NormalTextHeight);
  _durationType = DialogDurationType::手动关闭;
  if (_content) {
    _content->SetText(content);
    _content->SetAlignment(alignment);
  }
  _action = std::move(action);
  SetVisible(true);
  if (durationTime > 0) {
    _durationType = DialogDurationType::持续时间;
    _durationTime = durationTime;
  }
}

void DialogWindow::Close() {
  if (_action) _action();
  Hide();
}

void DialogWindow::Hide() {
  SetVisible(false);
}

void DialogWindow::Update() {
  if (_durationType != DialogDurationType::持续时间) return;
  _durationTime -= engine::Time::deltaTime();
  if (_durationTime <= 0) Hide();
}
