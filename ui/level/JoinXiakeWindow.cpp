#include "ui/level/JoinXiakeWindow.h"

void JoinXiakeWindow::Init() {
  _content = FindChild("Content/Content");
  _rectTransform = FindChild<engine::RectTransform>("Content");
  _joinXiakeItems.SetParent(_content);
  CheckTemplate(_joinXiakeItems.templatePath());
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
  Hide();
}

// The panel grows a row for every full three entries.
void JoinXiakeWindow::Show(std::vector<JoinData> joinDatas) {
  _joinXiakeItems.Prepare(joinDatas.size());
  for (size_t i = 0; i < joinDatas.size() && i < _joinXiakeItems.size(); ++i)
    _joinXiakeItems[i]->Show(joinDatas[i]);
  const float rows = static_cast<float>(joinDatas.size() / 3);
  if (_rectTransform) _rectTransform->SetSize({PanelWidth, rows * RowHeight + BaseHeight});
  SetVisible(true);
}

void JoinXiakeWindow::Hide() {
  SetVisible(false);
}
