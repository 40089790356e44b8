/*
 * Displays a troop's values at its present training level and raises that level by one on request.
 * Show stores the troop and the list window it came from, and Refresh then reads the level once
 * and hands it to the stats and next-level parts, so both describe the same level. Btn repeats the
 * conditions that the description shows, because the balance is checked at the tap, and after a
 * level-up it redraws this dialog, the list behind it and the main window before saving.
 */
#include "ui/heroes/XunlianLevelUpWindow.h"

#include <array>
#include <string>

#include "data/ExperienceManager.h"
#include "data/FloatToInt.h"
#include "data/ImportantManager.h"
#include "data/ItemManager.h"
#include "data/RoleManager.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"
#include "player/HeroManager.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"
#include "ui/heroes/HeroTexts.h"
#include "ui/heroes/XunlianWindow.h"

namespace {

// What a troop base upgrade adds at training level lv.
int UpgradeBonus(ImportantLevelType type, int lv) {
  // The upgrade's value counts per training level and the product is rounded up: 0.5 per level at
  // level 3 is 1.5 and adds 2. Rounding after the multiplication matters, since rounding 0.5 first
  // would add 3.
  const float perLevel =
      ImportantManager::Instance().AccumulateValue(type, GameManager::Instance().ImportantLevel(type));
  return CeilToInt(perLevel * static_cast<float>(lv));
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

}  // namespace

void XunlianLevelUpWindow::Init() {
  _roleId = 0;
  _skillTransform = FindChild("Content/RoleContent/Skill");
  // The skill cells go under the node found just above, so the lookup has to come first.
  _skillItems.SetParent(_skillTransform);
  CheckTemplate(_skillItems.templatePath());
  _roleImage = FindChild<engine::Image>("Content/RoleContent/RoleImage");
  _atkTypeUI = FindChild<AtkTypeUI>("Content/RoleContent/AtkType");
  _genderTypeUI = FindChild<GenderTypeUI>("Content/RoleContent/GenderType");
  _roleName = FindChild<engine::Text>("Content/RoleContent/Name/Text");
  _lv = FindChild<engine::Text>("Content/RoleContent/Name/Lv");
  _desc = FindChild<engine::Text>("Content/Desc");
  _content = FindChild<engine::Text>("Content/RoleContent/Desc");
  _zhaomu = FindChild<engine::Text>("Content/RoleContent/Icon/Text");
  if (_atkTypeUI) _atkTypeUI->Init();
  if (_genderTypeUI) _genderTypeUI->Init();
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Btn(); });
  Hide();
}

void XunlianLevelUpWindow::Show(int roleId, engine::Ref<XunlianWindow> xunlianWindow) {
  _roleId = roleId;
  _xunlianWindow = xunlianWindow;
  Refresh();
  SetVisible(true);
}

void XunlianLevelUpWindow::Hide() {
  SetVisible(false);
}

void XunlianLevelUpWindow::Refresh() {
  const RoleManager& roles = RoleManager::Instance();
  const int lv = GameManager::Instance().BuduiLevel(_roleId);
  if (_roleImage) {
    _roleImage->SetSprite(roles.RoleSprite(_roleId));
    _roleImage->SetNativeSize();
  }
  if (_atkTypeUI) _atkTypeUI->Show(roles.AtkType(_roleId));
  if (_genderTypeUI) _genderTypeUI->Show(roles.Gender(_roleId));
  SetText(_roleName, roles.RoleName(_roleId));
  RefreshSkills();
  RefreshStats(lv);
  RefreshNextLevel(lv);
}

void XunlianLevelUpWindow::RefreshSkills() {
  const RoleData* row = RoleManager::Instance().RoleData(_roleId);
  // A troop without a table row yields four zero ids, so the cells are still refilled and do not
  // keep the skills of the troop shown before.
  const std::array<int, SkillCount> skillIds =
      row ? std::array<int, SkillCount>{row->skill1, row->skill2, row->skill3, row->skill4}
          : std::array<int, SkillCount>{};
  _skillItems.Prepare(SkillCount);
  for (size_t i = 0; i < skillIds.size() && i < _skillItems.size(); ++i) {
    const int skillId = skillIds[i];
    // The id is captured by value because the click comes long after this loop variable has ended.
    _skillItems[i]->Show(skillId, false, [skillId] { WindowManager::Instance().SkillDialog(skillId, 1); });
  }
}

void XunlianLevelUpWindow::RefreshStats(int lv) {
  // Base values for this level come first, and the base's upgrades are added on top for health,
  // attack, defence and attack speed; interval, range and movement speed are shown without a
  // bonus.
  const RoleAttr a = HeroManager::BaseRoleAttr(_roleId, lv);
  auto n = [](int value) { return std::to_string(value); };
  SetText(_content, "血量：" + n(a.Hp + UpgradeBonus(ImportantLevelType::部队生命, lv)) + "\n" + "攻击力：" +
                        n(a.Atk + UpgradeBonus(ImportantLevelType::部队攻击, lv)) + "\n" + "防御力：" +
                        n(a.Def + UpgradeBonus(ImportantLevelType::部队防御, lv)) + "\n" + "攻击速度：" +
                        n(a.AtkSpeed + UpgradeBonus(ImportantLevelType::部队攻速, lv)) + "%\n" +
                        "攻击间隔：" + HeroTexts::TwoDecimals(a.AtkInterval, 100) + "s\n" + "攻击范围：" +
                        n(a.AtkRange) + "\n" + "移动速度：" + n(a.Speed) + "\n");
}

void XunlianLevelUpWindow::RefreshNextLevel(int lv) {
  const RoleManager& roles = RoleManager::Instance();
  const ExperienceManager& experience = ExperienceManager::Instance();
  const GameManager& game = GameManager::Instance();
  const int cost = roles.ZhaomuJinqian(_roleId, lv);
  // The level and cost are written first as they stand now, so the early exits below need to
  // replace only what differs.
  SetText(_lv, "Lv" + std::to_string(lv));
  SetText(_zhaomu, std::to_string(cost));
  if (experience.IsMaxLevel(lv)) {
    SetText(_desc, "训练的等级已达上限");
    SetText(_lv, "Lv" + std::to_string(lv) + "(Max)");
    return;
  }
  // The base's training level is a ceiling: at level 5 with a ceiling of 5 the next level is
  // refused, and the text asks for the base upgrade instead of listing costs.
  if (lv >= game.XunlianLevel()) return SetText(_desc, "请在基地中提高训练等级");
  SetText(_lv, "Lv" + std::to_string(lv) + " => Lv" + std::to_string(lv + 1));
  const int nextCost = roles.ZhaomuJinqian(_roleId, lv + 1);
  // Level 3 reads "Lv3 => Lv4", and a recruit cost going from 100 to 120 reads "100 => 120". When
  // both levels cost the same, the field is left blank.
  SetText(_zhaomu, cost != nextCost ? std::to_string(cost) + " => " + std::to_string(nextCost) : "");
  std::string desc;
  const int itemId = ItemManager::XunlianItemId(_roleId, lv);
  // An id of 0 or less means this level needs no item, so only the money line is listed.
  if (itemId > 0) {
    desc += ItemManager::Instance().ItemName(itemId) + "：" +
            UnityUtils::CountShow(game.ItemCount(itemId), experience.XunlianItemCount(lv)) + "\n";
  }
  desc += "金钱：" + UnityUtils::CountShow(game.Jinqian(), experience.XunlianJinqian(lv));
  SetText(_desc, desc);
}

void XunlianLevelUpWindow::Btn() {
  GameManager& game = GameManager::Instance();
  const ExperienceManager& experience = ExperienceManager::Instance();
  WindowManager& windows = WindowManager::Instance();
  const int lv = game.BuduiLevel(_roleId);
  // A troop the player no longer owns has nothing to train.
  if (lv <= 0) return;
  if (lv >= game.XunlianLevel()) return windows.Prompt("请在基地中提高训练等级");
  if (experience.IsMaxLevel(lv)) return windows.Prompt("训练的等级已达上限");
  const int itemId = ItemManager::XunlianItemId(_roleId, lv);
  // Every requirement is compared before anything changes, so a refusal leaves the troop as it
  // was. Holding exactly the required amount is enough.
  if (itemId > 0 && game.ItemCount(itemId) < experience.XunlianItemCount(lv))
    return windows.Prompt(ItemManager::Instance().ItemName(itemId) + "数量不足");
  if (game.Jinqian() < experience.XunlianJinqian(lv)) return windows.Prompt("金钱不足");
  game.BuduiLevelUp(_roleId);
  windows.Prompt(RoleManager::Instance().RoleName(_roleId) + "等级提升");
  // Follows the level-up because the level, stats and next costs are all read again from the game
  // state.
  Refresh();
  if (_xunlianWindow) _xunlianWindow->Refreshs();
  windows.MainRefresh();
  SaveGameOrTell();
}
