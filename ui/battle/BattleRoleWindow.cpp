#include "ui/battle/BattleRoleWindow.h"

#include <cstdio>

#include "battle/loop/Battle.h"
#include "battle/units/BattleRole.h"
#include "data/FloatToInt.h"
#include "data/MenpaiManager.h"
#include "data/RoleManager.h"
#include "data/SkillDetail.h"
#include "data/SkillManager.h"
#include "data/TalentManager.h"
#include "engine/Prefab.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/battle/BattleScreen.h"
#include "ui/battle/BuffState.h"
#include "ui/battle/SkillState.h"

namespace {

constexpr const char* kBuffStatePrefab = "Prefabs/UI/BuffState";
constexpr const char* kHaloStatePrefab = "Prefabs/UI/SkillState";
constexpr const char* kPlayerTalentText = "可以装备所有武器与秘籍";

std::string Line(const char* label, int value, const char* unit = "") {
  return std::string(label) + std::to_string(value) + unit + "\n";
}

std::string Pair(const char* label, int a, int b) {
  return std::string(label) + std::to_string(a) + " + " + std::to_string(b) + "%\n";
}

std::string TalentLine(int talentId) {
  return "天赋:" + (talentId < 1 ? std::string("无") : TalentManager::Instance().TalentName(talentId));
}

// A halo reaches a unit on the side it names, among the units it aims at.
bool HaloReaches(const HaloSkillDetail& detail, const BattleRole& unit, bool fromBosses) {
  Camp reached = detail.Camp == TargetCamp::我方 ? Camp::我方 : Camp::敌方;
  // A boss's own side is the enemy side.
  if (fromBosses) reached = reached == Camp::我方 ? Camp::敌方 : Camp::我方;
  if (detail.Camp != TargetCamp::全部 && unit.Camp() != reached) return false;
  switch (detail.HaloTarget) {
    case HaloTarget::全部:
      return true;
    case HaloTarget::门派:
      return RoleManager::Instance().MenpaiId(unit.RoleId()) == detail.MenpaiId;
    case HaloTarget::单位:
      return unit.RoleId() == detail.RoleId1 || unit.RoleId() == detail.RoleId2 ||
             unit.RoleId() == detail.RoleId3;
    case HaloTarget::性别:
      return unit.Gender() == detail.gender;
  }
  return false;
}

}  // namespace

void BattleRoleWindow::Init() {
  _xiakeImage = FindChild<engine::Image>("Content/Xiake/XiakeImage");
  _menpaiName = FindChild<engine::Text>("Content/Xiake/Menpai/Text");
  _atkTypeUI = FindChild<AtkTypeUI>("Content/Xiake/AtkType");
  _genderTypeUI = FindChild<GenderTypeUI>("Content/Xiake/GenderType");
  _fenshen = FindChild<engine::Text>("Content/Xiake/Fenshen");
  _removeBtn = FindChild("Content/RemoveBtn");
  for (size_t i = 0; i < _skillItems.size(); ++i) {
    _skillItems[i] =
        FindChild<BattleSkillItem>("Content/Xiake/Skill/BattleSkillItem" + std::to_string(i + 1));
    if (_skillItems[i]) {
      _skillItems[i]->Init();
      AdoptMissingChildren(*_skillItems[i]);
    }
  }
  _talentText1 = FindChild<engine::Text>("Content/Xiake/Talent/Text");
  _talentText2 = FindChild<engine::Text>("Content/Xiake/Talent2/Text");
  _talent2 = FindChild("Content/Xiake/Talent2");
  _text1 = FindChild<engine::Text>("Content/Attr/Text1");
  _text2 = FindChild<engine::Text>("Content/Attr/Text2");
  _buff = FindChild("Content/Xiake/Buff");
  _halo = FindChild("Content/Xiake/Halo");
  CheckTemplate(kBuffStatePrefab);
  CheckTemplate(kHaloStatePrefab);
  if (_atkTypeUI) _atkTypeUI->Init();
  if (_genderTypeUI) _genderTypeUI->Init();
  BindButton("Image", [this] { Close(); });
  BindButton("Content/CloseBtn", [this] { Close(); });
  BindButton("Content/RemoveBtn", [this] { RemoveBtn(); });
  BindButton("Content/Xiake/Talent", [this] { Talent(); });
  BindButton("Content/Xiake/Talent2", [this] { Talent2(); });
  Hide();
}

void BattleRoleWindow::Show(engine::Ref<BattleRole> battleRole) {
  if (!battleRole) return;
  _battleRole = battleRole;
  const BattleRole& unit = *battleRole;
  const RoleManager& roles = RoleManager::Instance();
  ShowPortrait(unit);
  if (_menpaiName) _menpaiName->SetText(MenpaiManager::Instance().MenpaiName(roles.MenpaiId(unit.RoleId())));
  if (_atkTypeUI) _atkTypeUI->Show(roles.AtkType(unit.RoleId()));
  if (_genderTypeUI) _genderTypeUI->Show(roles.Gender(unit.RoleId()));
  if (_fenshen) _fenshen->SetText(roles.RoleName(unit.RoleId()) + (unit.IsFenshen() ? "-分身" : ""));
  if (_removeBtn) _removeBtn->SetActive(unit.Camp() == Camp::我方);
  ShowSkills(unit);
  ShowTalents(unit);
  if (_text1) _text1->SetText(AttrText1(unit));
  if (_text2) _text2->SetText(AttrText2(unit));
  ShowBuffs(unit);
  ShowHalos(unit);
  SetVisible(true);
}

void BattleRoleWindow::ShowPortrait(const BattleRole& unit) {
  if (!_xiakeImage) return;
  _xiakeImage->SetSprite(RoleManager::Instance().RoleSprite(unit.RoleId()));
  _xiakeImage->SetNativeSize();
  float alpha = unit.IsFenshen() ? kFenshenAlpha : 1;
  if (unit.IsInvisible()) alpha = kInvisibleAlpha;
  _xiakeImage->SetColor({1, 1, 1, alpha});
}

void BattleRoleWindow::HideAllBattleSkillItems() {
  for (const engine::Ref<BattleSkillItem>& item : _skillItems) {
    if (item) item->Hide();
  }
}

void BattleRoleWindow::ShowSkills(const BattleRole& unit) {
  HideAllBattleSkillItems();
  size_t slot = 0;
  for (const auto& [skillId, lv] : unit.Skills()) {
    if (slot == _skillItems.size()) break;
    // Clones cannot summon.
    const bool locked =
        skillId >= 1 && SkillManager::Instance().GetSkillType(skillId) == SkillType::Call && unit.IsFenshen();
    if (_skillItems[slot]) _skillItems[slot]->Show(skillId, lv, locked);
    ++slot;
  }
}

int BattleRoleWindow::PlayerTalentId() {
  const Save* save = GameManager::Instance().Save();
  return save && save->player ? save->player->talentId : 0;
}

void BattleRoleWindow::ShowTalents(const BattleRole& unit) {
  if (GameManager::IsPlayer(unit.RoleId())) {
    if (_talentText1) _talentText1->SetText("天赋:天选之人");
    if (_talent2) _talent2->SetActive(true);
    if (_talentText2) _talentText2->SetText(TalentLine(PlayerTalentId()));
    return;
  }
  const RoleData* role = RoleManager::Instance().RoleData(unit.RoleId());
  if (_talentText1) _talentText1->SetText(TalentLine(role ? role->talentId : 0));
  if (_talent2) _talent2->SetActive(false);
}

std::string BattleRoleWindow::AttrText1(const BattleRole& unit) {
  char interval[32];
  std::snprintf(interval, sizeof interval, "%.2f", static_cast<double>(unit.AtkInterval()));
  return "生命值：" + std::to_string(unit.Hp()) + "/" + std::to_string(unit.MaxHp()) + "\n" +
         Line("攻击力：", unit.Atk()) + Line("防御力：", unit.Def()) +
         Line("攻击速度：", UnityUtils::PreToInt(unit.AtkSpeed()), "%") + "攻击间隔：" + interval + "s\n" +
         Line("攻击范围：", UnityUtils::PreToInt(unit.AtkRange())) +
         Line("移动速度：", CeilToInt(unit.Speed() * 100)) + Line("命中：", unit.Hit()) +
         Line("闪避：", unit.TrueDodge()) + Line("暴击：", unit.TrueCircle());
}

std::string BattleRoleWindow::AttrText2(const BattleRole& unit) {
  auto p = [&unit](PassiveType type) { return unit.PassiveValue(type); };
  return Line("暴击伤害：", 150 + p(PassiveType::暴击伤害), "%") + Line("暴击防御：", unit.CircleDef()) +
         Line("吸血：", p(PassiveType::吸血), "%") + Line("反击：", p(PassiveType::反击), "%") +
         Line("反震：", p(PassiveType::反震), "%") + Line("转伤：", p(PassiveType::转伤)) +
         Pair("生命恢复：", p(PassiveType::生命恢复), p(PassiveType::生命恢复百分比)) +
         Pair("无视护甲：", p(PassiveType::无视护甲), p(PassiveType::无视护甲百分比)) +
         Line("溅射：", p(PassiveType::溅射), "%") + Line("背刺伤害：", 100 + p(PassiveType::背刺), "%");
}

void BattleRoleWindow::ShowBuffs(const BattleRole& unit) {
  UnityUtils::DestroyAllChildren(_buff);
  for (const auto& [type, value] : unit.BuffTypes()) CreateBuffState(type, value);
}

void BattleRoleWindow::CreateBuffState(BuffType buffType, int value) {
  if (!_buff) return;
  engine::Ref<engine::GameObject> object = engine::Instantiate(kBuffStatePrefab, _buff);
  engine::Ref<BuffState> state = object ? object->GetComponent<BuffState>() : nullptr;
  if (!state) return;
  state->Init();
  state->Show(buffType, value);
}

void BattleRoleWindow::ShowHalos(const BattleRole& unit) {
  UnityUtils::DestroyAllChildren(_halo);
  engine::Ref<Battle> battle = battle_screen::CurrentBattle();
  if (!battle || unit.IsImportent()) return;
  for (const auto& [skillId, lv] : battle->HaloSkillIds()) {
    const HaloSkillDetail* detail = SkillManager::Instance().DetailOf<HaloSkillDetail>(skillId);
    if (detail && HaloReaches(*detail, unit, false)) CreateHaloState(skillId, lv);
  }
  for (const EnemyHaloData& halo : battle->EnemyHaloDatas()) {
    const HaloSkillDetail* detail = SkillManager::Instance().DetailOf<HaloSkillDetail>(halo.SkillId);
    if (detail && HaloReaches(*detail, unit, true)) CreateHaloState(halo.SkillId, halo.SkillLv);
  }
}

void BattleRoleWindow::CreateHaloState(int skillId, int lv) {
  if (!_halo) return;
  engine::Ref<engine::GameObject> object = engine::Instantiate(kHaloStatePrefab, _halo);
  engine::Ref<SkillState> state = object ? object->GetComponent<SkillState>() : nullptr;
  if (!state) return;
  state->Init();
  state->Show(skillId, lv);
}

void BattleRoleWindow::Close() {
  Hide();
  if (engine::Ref<Battle> battle = battle_screen::CurrentBattle()) battle->Continue();
}

void BattleRoleWindow::Hide() {
  SetVisible(false);
}

void BattleRoleWindow::RemoveBtn() {
  Close();
  if (engine::Ref<Battle> battle = battle_screen::CurrentBattle()) battle->Zhaohui(_battleRole);
}

void BattleRoleWindow::Talent() {
  if (!_battleRole) return;
  const int roleId = _battleRole->RoleId();
  if (GameManager::IsPlayer(roleId)) return WindowManager::Instance().Dialog(kPlayerTalentText);
  const RoleData* role = RoleManager::Instance().RoleData(roleId);
  if (role && role->talentId > 0)
    WindowManager::Instance().Dialog(TalentManager::Instance().TalentDesc(role->talentId));
}

void BattleRoleWindow::Talent2() {
  if (!_battleRole || !GameManager::IsPlayer(_battleRole->RoleId())) return;
  const int talentId = PlayerTalentId();
  if (talentId > 0) WindowManager::Instance().Dialog(TalentManager::Instance().TalentDesc(talentId));
}
