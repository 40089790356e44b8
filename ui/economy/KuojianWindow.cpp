/*
 * Lists buildings in two tabs, one KuojianItem cell for each id. Both tabs pass through SelectNav
 * to Refresh, which takes the buildable ids from GameManager or the built ones from the save. Init
 * gives the cell list its parent before any cell is needed, and Show opens on the buildable tab.
 */
#include "ui/economy/KuojianWindow.h"

#include <vector>

#include "foundation/EventText.h"
#include "player/GameManager.h"

void KuojianWindow::Init() {
  _kuojianItems.SetParent(FindChild("Content/ScrollView/Viewport/Content"));
  CheckTemplate(_kuojianItems.templatePath());
  _buildNav = FindChild<Nav>("Content/NavBox/NavBuild");
  _builtNav = FindChild<Nav>("Content/NavBox/NavBuilt");
  if (_buildNav) _buildNav->Init();
  if (_builtNav) _builtNav->Init();
  BindButton("Content/NavBox/NavBuild", [this] { NavBuild(); });
  BindButton("Content/NavBox/NavBuilt", [this] { NavBuilt(); });
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
  _clickListener.Listen(EventText::KuojianItemClick, engine::RefTo(this), &KuojianWindow::KuojianItemClick);
  Hide();
}

void KuojianWindow::Show() {
  NavBuild();
  SetVisible(true);
}

void KuojianWindow::Hide() {
  SetVisible(false);
}

void KuojianWindow::SelectNav(const engine::Ref<Nav>& nav, SearchBuildType searchBuildType) {
  if (_buildNav) _buildNav->Inferior();
  if (_builtNav) _builtNav->Inferior();
  if (nav) nav->Select();
  _selectBuildType = searchBuildType;
  Refresh();
}

void KuojianWindow::NavBuild() {
  SelectNav(_buildNav, SearchBuildType::Build);
}

void KuojianWindow::NavBuilt() {
  SelectNav(_builtNav, SearchBuildType::Built);
}

void KuojianWindow::Refresh() {
  const GameManager& game = GameManager::Instance();
  std::vector<int> ids;
  // Without a save the built tab has no ids and stays empty.
  if (_selectBuildType == SearchBuildType::Build) {
    ids = game.BuildIds();
  } else if (const ::Save* save = game.Save()) {
    ids.assign(save->builtIds.begin(), save->builtIds.end());
  }
  // Prepare gets the count before any cell is used. The loop is still bounded by the cells that
  // exist, so a shorter list is never indexed past its end.
  _kuojianItems.Prepare(ids.size());
  for (size_t i = 0; i < ids.size() && i < _kuojianItems.size(); ++i)
    _kuojianItems[i]->Show(ids[i], _selectBuildType);
}

void KuojianWindow::KuojianItemClick(std::string_view, const std::any&) {
  // The tab is kept, so after a build the player stays on the one in use.
  Refresh();
}
