/*
 * Lists the roles as rows and keeps the chosen order in the save's settings. A tab click runs
 * SortBy, which stores the order, saves and calls Refresh; Refresh reads the order back from the
 * save, so the highlighted tab and the rows come from the same value. A tapped row comes back as
 * an event carrying a raw Role pointer, which is matched to a row before the equipment window
 * opens.
 */
#include "ui/heroes/EquipListWindow.h"

#include <iterator>
#include <memory>
#include <vector>

#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"

void EquipListWindow::Init() {
  _content = FindChild("Content/ScrollView/Viewport/Content");
  // The parent is set here, before the first Refresh asks the list to prepare rows.
  _xiakeItems.SetParent(_content);
  CheckTemplate(_xiakeItems.templatePath());
  _defaultNav = FindChild<Nav>("Content/Nav/DefaultNav");
  _zhenrongNav = FindChild<Nav>("Content/Nav/ZhenrongNav");
  _levelNav = FindChild<Nav>("Content/Nav/LevelNav");
  for (const engine::Ref<Nav>* nav : {&_defaultNav, &_zhenrongNav, &_levelNav}) {
    if (*nav) (*nav)->Init();
  }
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
  BindButton("Content/Nav/DefaultNav", [this] { DefaultNavClick(); });
  BindButton("Content/Nav/ZhenrongNav", [this] { ZhenrongNavClick(); });
  BindButton("Content/Nav/LevelNav", [this] { LevelNavClick(); });
  _clickListener.Listen(EventText::EquipListWindowItemClick, engine::RefTo(this),
                        &EquipListWindow::XiakeItemClick);
  _roleListener.Listen(EventText::RefreshPlayerRoleId, engine::RefTo(this),
                       &EquipListWindow::RefreshPlayerRoleId);
  Hide();
}

// Rows are rebuilt before the window becomes visible, so an outdated list is not shown first.
void EquipListWindow::Show() {
  Refresh();
  SetVisible(true);
}

void EquipListWindow::Hide() {
  SetVisible(false);
}

void EquipListWindow::Refresh() {
  const GameManager& game = GameManager::Instance();
  const ::Save* save = game.Save();
  // Without a loaded save the list still works and falls back to the default order.
  const EquipWindowSortType sortType =
      save ? save->setting.equipWindowSortType : EquipWindowSortType::默认排序;
  for (const engine::Ref<Nav>* nav : {&_defaultNav, &_zhenrongNav, &_levelNav}) {
    if (*nav) (*nav)->Inferior();
  }
  const engine::Ref<Nav>* selected[] = {&_defaultNav, &_zhenrongNav, &_levelNav};
  // The enum value is used as an index, so the array order must follow the enum's values. A stored
  // value of 3 or more fails the bounds check and leaves all three tabs unselected.
  const auto index = static_cast<size_t>(sortType);
  if (index < std::size(selected) && *selected[index]) (*selected[index])->Select();
  const std::vector<std::shared_ptr<Role>> list = game.RoleList(sortType);
  _xiakeItems.Prepare(list.size());
  for (size_t i = 0; i < list.size() && i < _xiakeItems.size(); ++i)
    _xiakeItems[i]->Show(list[i], XiakeItemClickType::EquipListWindow);
}

void EquipListWindow::SortBy(EquipWindowSortType sortType) {
  ::Save* save = GameManager::Instance().Save();
  if (!save) return;
  save->setting.equipWindowSortType = sortType;
  SaveGameOrTell();
  Refresh();
}

void EquipListWindow::DefaultNavClick() {
  SortBy(EquipWindowSortType::默认排序);
}

void EquipListWindow::ZhenrongNavClick() {
  SortBy(EquipWindowSortType::阵容优先);
}

void EquipListWindow::LevelNavClick() {
  SortBy(EquipWindowSortType::等级优先);
}

void EquipListWindow::XiakeItemClick(std::string_view, const std::any& udata) {
  Role* const* picked = std::any_cast<Role*>(&udata);
  if (!picked || !*picked) return;
  // The pointer from the event is only compared, not dereferenced. The matching row supplies the
  // shared_ptr that EquipWindow needs; a role no longer listed is ignored.
  for (size_t i = 0; i < _xiakeItems.size(); ++i) {
    if (_xiakeItems[i] && _xiakeItems[i]->role().get() == *picked)
      return WindowManager::Instance().EquipWindow(_xiakeItems[i]->role());
  }
}

void EquipListWindow::RefreshPlayerRoleId(std::string_view, const std::any&) {
  Refresh();
}
