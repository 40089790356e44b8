#include "ui/battle/SelectWindow.h"

#include <string>

#include "battle/loop/Battle.h"
#include "foundation/Param.h"
#include "foundation/ToponManager.h"
#include "ui/battle/BattleScreen.h"

void SelectWindow::Init() {
  _adObject = FindChild("ResetBtn");
  _resetText = FindChild<engine::Text>("ResetBtn/Text");
  if (engine::Ref<engine::GameObject> content = FindChild("Content")) {
    content->GetComponentsInChildren<ChooseSkillItem>(true, _chooseSkillItems);
  }
  for (const engine::Ref<ChooseSkillItem>& item : _chooseSkillItems) {
    item->Init();
    AdoptMissingChildren(*item);
  }
  BindButton("ResetBtn", [this] { ResetBtn(); });
  Hide();
}

void SelectWindow::HideAllChooseSkillItems() {
  for (const engine::Ref<ChooseSkillItem>& item : _chooseSkillItems) item->owner().SetActive(false);
}

void SelectWindow::Show(const std::vector<::ChooseSkill>& chooseSkills, bool showAd) {
  HideAllChooseSkillItems();
  for (size_t i = 0; i < chooseSkills.size() && i < 3 && i < _chooseSkillItems.size(); ++i) {
    _chooseSkillItems[i]->Show(chooseSkills[i]);
  }
  if (_adObject) _adObject->SetActive(showAd);
  engine::Ref<Battle> battle = battle_screen::CurrentBattle();
  if (_resetText) {
    _resetText->SetText("重置 (" + std::to_string(battle ? battle->BattleResetTime() : 0) + "/" +
                        std::to_string(Param::ChooseSkillResetTime) + ")次");
  }
  SetVisible(true);
}

void SelectWindow::Hide() {
  SetVisible(false);
}

void SelectWindow::ResetBtn() {
  engine::Ref<Battle> battle = battle_screen::CurrentBattle();
  if (!battle || battle->BattleResetTime() <= 0) return;
  ToponManager::Instance().ShowRewardAD([self = engine::RefTo(this)] {
    if (self) self->RefreshChooseSkillItemsAction();
  });
}

void SelectWindow::RefreshChooseSkillItemsAction() {
  if (engine::Ref<Battle> battle = battle_screen::CurrentBattle()) battle->RefreshChooseSkillItems();
}
