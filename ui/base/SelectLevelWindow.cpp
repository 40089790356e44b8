#include "ui/base/SelectLevelWindow.h"

#include <algorithm>
#include <string>

#include "data/LevelManager.h"
#include "player/GameManager.h"

namespace {

int LastCleared(const Save& save) {
  return save.overLevels.empty() ? 0 : save.overLevels.back();
}

}  // namespace

void SelectLevelWindow::Init() {
  _selectLevelItems.clear();
  if (engine::Ref<engine::GameObject> cells = FindChild("Content/Content"))
    cells->GetComponentsInChildren<SelectLevelItem>(true, _selectLevelItems);
  if (static_cast<int>(_selectLevelItems.size()) < LevelsPerPage)
    ReportMissing("fewer than " + std::to_string(LevelsPerPage) +
                  " SelectLevelItem cells under \"Content/Content\"");
  for (const engine::Ref<SelectLevelItem>& cell : _selectLevelItems) cell->Init();
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
  BindButton("Content/LeftArrow", [this] { LeftArrow(); });
  BindButton("Content/RightArrow", [this] { RightArrow(); });
  Hide();
}

void SelectLevelWindow::Show() {
  const Save* save = GameManager::Instance().Save();
  _page = save ? std::max(0, (save->level - 1) / LevelsPerPage) : 0;
  Refresh();
  SetVisible(true);
}

void SelectLevelWindow::Hide() {
  SetVisible(false);
}

void SelectLevelWindow::Refresh() {
  const Save* save = GameManager::Instance().Save();
  const int last = save ? LastCleared(*save) : 0;
  const LevelManager& levels = LevelManager::Instance();
  for (size_t i = 0; i < _selectLevelItems.size() && i < static_cast<size_t>(LevelsPerPage); ++i) {
    const int level = _page * LevelsPerPage + static_cast<int>(i) + 1;
    _selectLevelItems[i]->Show(level <= last + 1 && !levels.OverEnd(level) ? level : 0);
  }
}

void SelectLevelWindow::LeftArrow() {
  _page = std::max(0, _page - 1);
  Refresh();
}

// Up to the page of the highest wave offered, so every wave the picker shows can be reached.
void SelectLevelWindow::RightArrow() {
  const int cap = std::max(0, (HighestOffered() - 1) / LevelsPerPage);
  _page = std::max(_page, std::min(_page + 1, cap));
  Refresh();
}

int SelectLevelWindow::HighestOffered() {
  const Save* save = GameManager::Instance().Save();
  const int last = save ? LastCleared(*save) : 0;
  return std::min(last + 1, LevelManager::Instance().LevelCount());
}
