/*
 * Draws one building cell and turns a tap into a build request. Show stores the building id and
 * the tab, which the tap handler reads later, so a cell has to be shown before it can be tapped.
 * The tap asks for confirmation; Yes then has GameManager build, tells the expansion window to
 * redraw, refreshes the main window and saves.
 */
#include "ui/economy/KuojianItem.h"

#include <string>

#include "data/BuildManager.h"
#include "data/RoleManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"

void KuojianItem::Init() {
  _roleImage = FindChild<engine::Image>("RoleImage");
  _roleName = FindChild<engine::Text>("RoleImage/Name");
  _name = FindChild<engine::Text>("Name");
  _jinqian = FindChild<engine::Text>("Conume/Jinqian");
  _icon = FindChild("Icon");
  BindButton("", [this] { KuojianItemClick(); });
}

// The troop is found through the building: its id gives a role id, and that gives sprite and name.
// A building without data gets an empty name and a price of 0.
void KuojianItem::Show(int buildId, SearchBuildType searchBuildType) {
  _buildId = buildId;
  _searchBuildType = searchBuildType;
  const BuildManager& builds = BuildManager::Instance();
  const RoleManager& roles = RoleManager::Instance();
  const int roleId = builds.BuildToRoleId(buildId);
  if (_roleImage) {
    _roleImage->SetSprite(roles.RoleSprite(roleId));
    _roleImage->SetNativeSize();
  }
  if (_roleName) _roleName->SetText(roles.RoleName(roleId));
  const BuildData* build = builds.GetBuildData(buildId);
  if (_name) _name->SetText(build ? build->buildName : std::string());
  if (_jinqian)
    _jinqian->SetText(UnityUtils::CountShow(GameManager::Instance().Jinqian(), build ? build->jinqian : 0));
  if (_icon) _icon->SetActive(searchBuildType == SearchBuildType::Built);
  owner().SetActive(true);
}

void KuojianItem::KuojianItemClick() {
  if (_searchBuildType == SearchBuildType::Built) return;
  const BuildManager& builds = BuildManager::Instance();
  const BuildData* build = builds.GetBuildData(_buildId);
  const std::string troop = RoleManager::Instance().RoleName(build ? build->roleId : 0);
  // The answer comes later, when the cell may already be gone, so the callback holds an engine
  // reference and tests it before calling Yes.
  WindowManager::Instance().Confirm(
      "是否要花费" + std::to_string(builds.BuildPrice(_buildId)) + "金钱进行扩建?扩建后可招募" + troop,
      [self = engine::RefTo(this)](const std::any& obj) {
        if (self) self->Yes(obj);
      },
      {}, {}, "确定", "取消");
}

// Build refuses with its own toast when the money is short; the list and the file follow either way.
void KuojianItem::Yes(const std::any&) {
  GameManager::Instance().Build(_buildId);
  // Emitted after Build, so that the listening window draws its list from the state Build left
  // behind.
  EventManager::Instance().Emit(EventText::KuojianItemClick);
  WindowManager::Instance().MainRefresh();
  SaveGameOrTell();
}
