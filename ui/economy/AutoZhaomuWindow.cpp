#include "ui/economy/AutoZhaomuWindow.h"

#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/economy/SettingWindow.h"

void AutoZhaomuWindow::Init() {
  _autoZhaomuItems.SetParent(FindChild("Content/ScrollView/Viewport/Content"));
  CheckTemplate(_autoZhaomuItems.templatePath());
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/CloseBtn", [this] { Hide(); });
  _clickListener.Listen(EventText::AutoZhaomuClick, engine::RefTo(this), &AutoZhaomuWindow::AutoZhaomuClick);
  Hide();
}

void AutoZhaomuWindow::Show(engine::Ref<SettingWindow> settingWindow) {
  _settingWindow = settingWindow;
  Refresh();
  SetVisible(true);
}

void AutoZhaomuWindow::Hide() {
  SetVisible(false);
}

void AutoZhaomuWindow::Refresh() {
  const ::Save* save = GameManager::Instance().Save();
  const size_t count = save ? save->buduis.size() : 0;
  _autoZhaomuItems.Prepare(count);
  for (size_t i = 0; i < count && i < _autoZhaomuItems.size(); ++i) {
    _autoZhaomuItems[i]->Show(save->buduis[i]);
  }
}

void AutoZhaomuWindow::AutoZhaomuClick(std::string_view, const std::any& udata) {
  Budui* const* budui = std::any_cast<Budui*>(&udata);
  if (!budui || !*budui) return;
  if (_settingWindow) _settingWindow->NeedSave();
  GameManager::Instance().SwitchAutoBudui(**budui);
  Refresh();
}
