#include "ui/level/JianghuWindow.h"

#include <vector>

#include "data/JianghuManager.h"
#include "foundation/EventText.h"

void JianghuWindow::Init() {
  _content = FindChild("Content/ScrollView/Viewport/Content");
  _jianghuItems.SetParent(_content);
  CheckTemplate(_jianghuItems.templatePath());
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
  _refreshListener.Listen(EventText::JianghuRefresh, engine::RefTo(this), &JianghuWindow::JianghuRefresh);
  Hide();
}

void JianghuWindow::Show() {
  Refresh();
  SetVisible(true);
}

void JianghuWindow::Hide() {
  SetVisible(false);
}

void JianghuWindow::Refresh() {
  const std::vector<int> ids = JianghuManager::Instance().JianghuIds();
  _jianghuItems.Prepare(ids.size());
  for (size_t i = 0; i < ids.size() && i < _jianghuItems.size(); ++i) _jianghuItems[i]->Show(ids[i]);
}

void JianghuWindow::JianghuRefresh(std::string_view, const std::any&) {
  Refresh();
}
