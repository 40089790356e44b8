#include "ui/common/GetItemWindow.h"

void GetItemWindow::Init() {
  _content = FindChild("Content/Content");
  _contentRect = FindChild<engine::RectTransform>("Content/Content");
  _mgObject = FindChild("Content/Text");
  _rewardItems.SetParent(_content);
  CheckTemplate(_rewardItems.templatePath());
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
  Hide();
}

void GetItemWindow::Show(std::vector<std::shared_ptr<Item>> items, int jinqian) {
  const size_t first = jinqian > 0 ? 1 : 0;
  _rewardItems.Prepare(items.size() + first);
  if (jinqian > 0 && _rewardItems.size() > 0) _rewardItems[0]->ShowJinqian(jinqian);
  for (size_t i = 0; i < items.size() && first + i < _rewardItems.size(); ++i)
    _rewardItems[first + i]->Show(items[i]);
  if (_contentRect) _contentRect->SetHeight(ContentHeight(items.size()));
  if (_mgObject) _mgObject->SetActive(false);
  SetVisible(true);
}

void GetItemWindow::ShowMg() {
  _rewardItems.Prepare(0);
  if (_mgObject) _mgObject->SetActive(true);
  SetVisible(true);
}

void GetItemWindow::Hide() {
  SetVisible(false);
}

float GetItemWindow::ContentHeight(size_t itemCount) {
  if (itemCount < static_cast<size_t>(ItemsPerRow) + 1) return MinContentHeight;
  const size_t extraRows = (itemCount - ItemsPerRow + ItemsPerRow - 1) / ItemsPerRow;
  return static_cast<float>(extraRows) * RowHeight + MinContentHeight;
}
