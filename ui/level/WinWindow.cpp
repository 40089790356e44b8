#include "ui/level/WinWindow.h"

#include "engine/Log.h"
#include "ui/startup/Main.h"

void WinWindow::Init() {
  _content = FindChild("Content/ScrollView/Viewport/Content");
  _rewardItems.SetParent(_content);
  CheckTemplate(_rewardItems.templatePath());
  if (engine::Ref<engine::GameObject> heroes = FindChild("Content/RoleExperience")) {
    heroes->GetComponentsInChildren<RoleExperienceItem>(true, _roleExperienceItems);
    for (const engine::Ref<RoleExperienceItem>& item : _roleExperienceItems) {
      item->Init();
      AdoptMissingChildren(*item);
    }
  }
  _winObject = FindChild("Content/Win");
  _failObject = FindChild("Content/Fail");
  BindButton("Content/Close", [this] { Close(); });
  Hide();
}

void WinWindow::Show(BattleResult battleResult, int experience, int jinqian,
                     const std::vector<std::shared_ptr<Item>>& items,
                     const std::vector<BattleRoleExperience>& battleRoleExperiences) {
  if (_winObject) _winObject->SetActive(battleResult == BattleResult::Win);
  if (_failObject) _failObject->SetActive(battleResult == BattleResult::Fail);
  ShowRewards(experience, jinqian, items);
  ShowExperiences(battleRoleExperiences);
  SetVisible(true);
}

void WinWindow::Hide() {
  SetVisible(false);
}

void WinWindow::Close() {
  if (engine::Ref<Main> main = Main::Existing()) main->BattleEnd();
}

// Experience first, then money, then the items, each only when there is some.
void WinWindow::ShowRewards(int experience, int jinqian, const std::vector<std::shared_ptr<Item>>& items) {
  const size_t needed = items.size() + (jinqian > 0 ? 1 : 0) + (experience > 0 ? 1 : 0);
  if (!_rewardItems.Prepare(needed)) return;
  size_t next = 0;
  if (experience > 0) _rewardItems[next++]->ShowExperience(experience);
  if (jinqian > 0) _rewardItems[next++]->ShowJinqian(jinqian);
  for (const std::shared_ptr<Item>& item : items) _rewardItems[next++]->Show(item);
}

// The layout holds a fixed number of hero cells, at least one per formation slot.
void WinWindow::ShowExperiences(const std::vector<BattleRoleExperience>& battleRoleExperiences) {
  for (const engine::Ref<RoleExperienceItem>& item : _roleExperienceItems)
    if (item) item->Hide();
  if (battleRoleExperiences.size() > _roleExperienceItems.size())
    engine::LogError("WinWindow: more heroes than hero cells in the layout");
  for (size_t i = 0; i < battleRoleExperiences.size() && i < _roleExperienceItems.size(); ++i)
    if (_roleExperienceItems[i]) _roleExperienceItems[i]->Show(battleRoleExperiences[i]);
}
