#include "ui/battle/BattleWindow.h"

#include <cstdio>
#include <string>

#include "battle/loop/Battle.h"
#include "battle/units/BattleRole.h"
#include "engine/Time.h"
#include "player/GameManager.h"
#include "player/HeroManager.h"
#include "ui/WindowManager.h"
#include "ui/battle/BattleScreen.h"

namespace {

// The time scale as the game writes a number: "1", "2", "1.5".
std::string SpeedText(float scale) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(scale));
  return std::string(text) + "x";
}

int ChosenLevels(const OrderedMap<int, int>& chooseSkills, const RoleSkillIds& ids) {
  const int skills[] = {ids.skillId1, ids.skillId2, ids.skillId3, ids.skillId4, ids.skillId5};
  int sum = 0;
  for (const auto& [skillId, lv] : chooseSkills) {
    for (int id : skills) {
      if (id == skillId) {
        sum += lv;
        break;
      }
    }
  }
  return sum;
}

}  // namespace

void BattleWindow::Init() {
  _buduiCount = FindChild<engine::Text>("ChooseBuduiWindow/BuduiCount");
  _jinqian = FindChild<engine::Text>("ChooseBuduiWindow/Jinqian");
  _guajiTextObject = FindChild("Experience/GuajiText");
  _damageTransform = FindChild("Damage");
  _hpItemTransform = FindChild("Hp");
  _debuffTransform = FindChild("Debuff");
  _skillTransform = FindChild("Skill");
  _damagePlacement.SetLayer(_damageTransform);
  _hpPlacement.SetLayer(_hpItemTransform);
  _debuffPlacement.SetLayer(_debuffTransform);
  _skillPlacement.SetLayer(_skillTransform);
  _buduiContent = FindChild("ChooseBuduiWindow/ScrollView/Viewport/Content");
  for (const char* path : {"Prefabs/UI/DamageItem", "Prefabs/UI/HpItem", "Prefabs/UI/DebuffItem",
                           "Prefabs/UI/BattleSkillUI", "Prefabs/UI/BuduiItem"}) {
    CheckTemplate(path);
  }
  if (engine::Ref<engine::GameObject> roleList = FindChild("RoleList")) {
    roleList->GetComponentsInChildren<BattleRoleIcon>(true, _battleRoleIcons);
  }
  _experienceValue = FindChild<engine::Image>("Experience/Value");
  _importHp = FindChild<::ImportHp>("ImportHp");
  if (_importHp) {
    _importHp->Init();
    AdoptMissingChildren(*_importHp);
  }
  if (_damageTransform) {
    std::vector<engine::Ref<DamageItem>> authored;
    _damageTransform->GetComponentsInChildren<DamageItem>(true, authored);
    for (const engine::Ref<DamageItem>& item : authored) {
      item->Init(engine::RefTo(this));
      AdoptMissingChildren(*item);
      RecycleDamageItem(item);
    }
  }
  for (const engine::Ref<BattleRoleIcon>& icon : _battleRoleIcons) {
    icon->Init();
    AdoptMissingChildren(*icon);
  }
  InitPopUps();
  BindButton("Experience/Jiasu", [this] { Jiasu(); });
  BindButton("Experience/Setting", [this] { Setting(); });
  BindButton("Experience/Skill", [this] { ChoosedSkill(); });
  Hide();
}

void BattleWindow::InitPopUps() {
  _jiasuText = FindChild<engine::Text>("Experience/Jiasu/Count");
  _jiasuLock = FindChild("Experience/Jiasu/Lock");
  _selectWindow = FindChild<::SelectWindow>("SelectWindow");
  _battleRoleWindow = FindChild<::BattleRoleWindow>("BattleRoleWindow");
  _selectRoleWindow = FindChild<::SelectRoleWindow>("SelectRoleWindow");
  _battleSkillWindow = FindChild<::BattleSkillWindow>("BattleSkillWindow");
  _jiasuWindow = FindChild("JiasuWindow");
  if (_selectWindow) {
    _selectWindow->Init();
    AdoptMissingChildren(*_selectWindow);
  }
  if (_battleRoleWindow) {
    _battleRoleWindow->Init();
    AdoptMissingChildren(*_battleRoleWindow);
  }
  if (_selectRoleWindow) {
    _selectRoleWindow->Init();
    AdoptMissingChildren(*_selectRoleWindow);
  }
  if (_battleSkillWindow) {
    _battleSkillWindow->Init();
    AdoptMissingChildren(*_battleSkillWindow);
  }
}

void BattleWindow::Show() {
  engine::Ref<Battle> battle = battle_screen::CurrentBattle();
  if (_jiasuWindow) _jiasuWindow->SetActive(battle && !battle->TrueBattle());
  RefreshJiasu();
  RefreshChooseSkill();
  RefreshBattleExperience(0);
  ImportHpFillAmount(0);
  LoadBuduiItems();
  if (_selectWindow) _selectWindow->Hide();
  if (_battleRoleWindow) _battleRoleWindow->Hide();
  if (_selectRoleWindow) _selectRoleWindow->Hide();
  RefreshSettingResult(false);
  RefreshChooseBuduiWindow();
  if (_guajiTextObject) _guajiTextObject->SetActive(battle && battle->GetBattleType() == BattleType::挂机);
  SetVisible(true);
}

void BattleWindow::Hide() {
  SetVisible(false);
}

void BattleWindow::RefreshJiasu() {
  engine::Ref<Battle> battle = battle_screen::CurrentBattle();
  const bool locked = battle && battle->JiasuLock();
  if (_jiasuText) {
    _jiasuText->owner().SetActive(!locked);
    _jiasuText->SetText(SpeedText(engine::Time::timeScale()));
  }
  if (_jiasuLock) _jiasuLock->SetActive(locked);
}

void BattleWindow::CloseJiasuWindow() {
  if (_jiasuWindow) _jiasuWindow->SetActive(false);
}

void BattleWindow::RefreshChooseSkill() {
  for (const engine::Ref<BattleRoleIcon>& icon : _battleRoleIcons) icon->Hide();
  engine::Ref<Battle> battle = battle_screen::CurrentBattle();
  if (!battle) return;
  const std::vector<int>& heroIds = battle->HeroIds();
  // Heroes beyond the last authored icon have none.
  for (size_t i = 0; i < heroIds.size() && i < _battleRoleIcons.size(); ++i) {
    const int roleId = heroIds[i];
    _battleRoleIcons[i]->Show(
        {roleId, ChosenLevels(battle->ChooseSkills(), HeroManager::GetHeroSkillIds(roleId))});
  }
}

void BattleWindow::RefreshBattleExperience(float value) {
  if (_experienceValue) _experienceValue->SetFillAmount(value);
}

void BattleWindow::ImportHpFillAmount(float fill) {
  if (_importHp) _importHp->FillAmount(fill);
}

void BattleWindow::LoadBuduiItems() {
  for (const engine::Ref<BuduiItem>& card : _buduiItems) card->Hide();
  const Save* save = GameManager::Instance().Save();
  const size_t count = save ? save->buduis.size() : 0;
  while (_buduiItems.size() < count) {
    engine::Ref<BuduiItem> card = InstantiateWidget<BuduiItem>("Prefabs/UI/BuduiItem", _buduiContent);
    if (!card) break;
    card->owner().SetName("BuduiItem" + std::to_string(_buduiItems.size() + 1));
    card->Init();
    _buduiItems.push_back(card);
  }
  for (size_t i = 0; i < count && i < _buduiItems.size(); ++i) _buduiItems[i]->Show(i);
}

void BattleWindow::RefreshChooseBuduiWindow() {
  engine::Ref<Battle> battle = battle_screen::CurrentBattle();
  GameManager& game = GameManager::Instance();
  if (_buduiCount) {
    _buduiCount->SetText("部队：" + std::to_string(battle ? battle->BuduiCount() : 0) + " / " +
                         std::to_string(game.BuduiCount()));
  }
  if (_jinqian) _jinqian->SetText("金钱：" + std::to_string(game.Save() ? game.Save()->jinqian : 0));
}

void BattleWindow::RefreshSettingResult(bool hideItems) {
  const ::Setting* setting = battle_screen::Settings();
  const bool showHp = setting && setting->showHp;
  const bool showSkill = setting && setting->showSkill;
  const bool showDamage = setting && setting->showDamage;
  if (_hpItemTransform) _hpItemTransform->SetActive(showHp);
  if (_skillTransform) _skillTransform->SetActive(showSkill);
  if (_damageTransform) _damageTransform->SetActive(showDamage);
  if (!hideItems) return;
  if (!showSkill) {
    _battleSkillUIs.Clear();
    UnityUtils::DestroyAllChildren(_skillTransform);
  }
  if (!showDamage) RecycleAllDamageItems();
}

void BattleWindow::Jiasu() {
  if (engine::Ref<Battle> battle = battle_screen::CurrentBattle()) battle->ChangeJiasu();
}

void BattleWindow::Setting() {
  WindowManager::Instance().ShowSettingWindow(true);
}

void BattleWindow::ChoosedSkill() {
  engine::Ref<Battle> battle = battle_screen::CurrentBattle();
  if (!battle || !_battleSkillWindow) return;
  _haloList.clear();
  for (const auto& [skillId, lv] : battle->HaloSkillIds()) _haloList.push_back({skillId, lv});
  _chooseList.clear();
  for (const auto& [skillId, lv] : battle->ChooseSkills()) _chooseList.push_back({skillId, lv});
  _battleSkillWindow->Show(_haloList, _chooseList);
  battle->Pause();
}

void BattleWindow::ShowChooseSkill(const std::vector<::ChooseSkill>& chooseSkills, bool showAd) {
  if (_selectWindow) _selectWindow->Show(chooseSkills, showAd);
}

void BattleWindow::HideChooseSkill() {
  if (_selectWindow) _selectWindow->Hide();
}

void BattleWindow::ShowBattleRoleWindow(engine::Ref<BattleRole> battleRole) {
  engine::Ref<Battle> battle = battle_screen::CurrentBattle();
  if (!battleRole) {
    // A unit picked from the list may have gone meanwhile (timers and removals run while paused):
    // nothing opens, so nothing would ever resume the battle the list paused.
    if (battle && !PausingPopUpOpen()) battle->Continue();
    return;
  }
  if (_battleRoleWindow) _battleRoleWindow->Show(battleRole);
  if (battle) battle->Pause();
}

bool BattleWindow::PausingPopUpOpen() const {
  auto open = [](const auto& window) { return window && window->owner().activeSelf(); };
  return open(_selectWindow) || open(_battleRoleWindow) || open(_selectRoleWindow) ||
         open(_battleSkillWindow);
}

void BattleWindow::ShowSelectRoleWindow(const std::vector<engine::Ref<BattleRole>>& battleRoles) {
  if (_selectRoleWindow) _selectRoleWindow->Show(battleRoles);
}

void BattleWindow::HideSelectRoleWindow() {
  if (_selectRoleWindow) _selectRoleWindow->Hide();
}
