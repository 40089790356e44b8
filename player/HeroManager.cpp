#include "player/HeroManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "data/BattleManager.h"
#include "data/FloatToInt.h"
#include "data/ImportantManager.h"
#include "data/ItemManager.h"
#include "data/PassiveType.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "data/TalentManager.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"

namespace {

int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Passive totals by kind, summed in 64 bits so that stacked extremes cannot wrap.
class PassiveTotals {
 public:
  void Add(const Passive& passive) {
    const auto index = static_cast<int32_t>(passive.PassiveType);
    if (index >= 0 && index < kPassiveTypeCount) totals_[static_cast<size_t>(index)] += passive.Value;
  }
  void Add(PassiveType type, int value) { Add(Passive{type, value}); }
  // The total seen as an int, as the sheet uses it.
  int64_t operator()(PassiveType type) const { return ClampToInt(totals_[static_cast<size_t>(type)]); }
  float F(PassiveType type) const { return static_cast<float>((*this)(type)); }

 private:
  std::array<int64_t, kPassiveTypeCount> totals_{};
};

// Attack speed and attack interval passives of each weapon family.
struct FamilyPassives {
  PassiveType speed;
  PassiveType interval;
};

constexpr std::array<FamilyPassives, 7> kFamilyPassives{{
    {PassiveType::拳掌攻速提高, PassiveType::拳掌攻击间隔提高},
    {PassiveType::剑术攻速提高, PassiveType::剑术攻击间隔提高},
    {PassiveType::刀法攻速提高, PassiveType::刀法攻击间隔提高},
    {PassiveType::棍法攻速提高, PassiveType::棍法攻击间隔提高},
    {PassiveType::暗器攻速提高, PassiveType::暗器攻击间隔提高},
    {PassiveType::奇门攻速提高, PassiveType::奇门攻击间隔提高},
    {PassiveType::医术攻速提高, PassiveType::医术攻击间隔提高},
}};

const Player* SavedPlayer() {
  const Save* save = GameManager::Instance().Save();
  return save ? save->player.get() : nullptr;
}

int ManualSkill(int mijiItemId, int tableSkill) {
  return mijiItemId > 0 ? ItemManager::Instance().MijiToSkillId(mijiItemId) : tableSkill;
}

void AddSkillPassives(PassiveTotals& totals, int skillId) {
  if (skillId <= 0) return;
  const SkillManager& skills = SkillManager::Instance();
  if (skills.GetSkillType(skillId) != SkillType::Passive) return;
  const SkillData* data = skills.SkillData(skillId);
  const auto* detail = data ? dynamic_cast<const PassiveSkillDetail*>(data->SkillDetail.get()) : nullptr;
  if (!detail) return;
  for (const Passive& passive : detail->Param1.passives) totals.Add(passive);
}

void AddGearPassives(PassiveTotals& totals, const EquipItem* piece, EquipType slotType,
                     PassiveType mainType) {
  // A piece of another kind lying in the slot counts for nothing.
  if (!piece || piece->equipType != slotType) return;
  totals.Add(mainType, ItemManager::QianghuaValue(piece->fixValue, piece->qianghuaLevel));
  for (const Passive& passive : piece->randomPassives) totals.Add(passive);
  for (const SlotData& socket : piece->slotDatas) {
    if (socket.passive) totals.Add(*socket.passive);
  }
  if (piece->identifyPassive) totals.Add(*piece->identifyPassive);
}

float UpgradeValue(ImportantLevelType type) {
  return ImportantManager::Instance().AccumulateValue(type, GameManager::Instance().ImportantLevel(type));
}

// ceil(v) as a float, then raised by pre percent when pre is at least 1.
float WithPositivePercent(float value, int64_t pre) {
  float result = std::ceil(value);
  if (pre >= 1) result = result + result * static_cast<float>(pre) / 100.0f;
  return result;
}

int CeilPercentOf(int64_t a, int64_t b) {
  return CeilToInt(static_cast<float>(a * b) / 100.0f);
}

}  // namespace

Role HeroManager::CreateRole(int roleId) {
  Role role;
  role.roleId = roleId;
  role.roleLevel = 1;
  role.point = 1;
  return role;
}

RoleGrowth HeroManager::HeroAttr(const Role& role) {
  RoleGrowth growth = EnemyAttr(role.roleId, role.roleLevel);
  growth.strength = ClampToInt(static_cast<int64_t>(role.liliang) + growth.strength);
  growth.constitution = ClampToInt(static_cast<int64_t>(role.tipo) + growth.constitution);
  growth.agility = ClampToInt(static_cast<int64_t>(role.shenfa) + growth.agility);
  return growth;
}

RoleGrowth HeroManager::EnemyAttr(int roleId, int lv) {
  const RoleData* data = RoleManager::Instance().RoleData(roleId);
  if (!data) return {};
  const float level = static_cast<float>(lv);
  return {FloorToInt(data->liliangUp * level), FloorToInt(data->tipoUp * level),
          FloorToInt(data->shenfaUp * level)};
}

int HeroManager::GetTalentSkillId(int roleId) {
  const TalentManager& talents = TalentManager::Instance();
  if (GameManager::IsPlayer(roleId)) {
    const Player* player = SavedPlayer();
    return player ? talents.TalentSkillId(player->talentId) : 0;
  }
  const RoleData* data = RoleManager::Instance().RoleData(roleId);
  return data ? talents.TalentSkillId(data->talentId) : 0;
}

::RoleSkillIds HeroManager::RoleSkillIds(int roleId) {
  ::RoleSkillIds ids;
  const RoleData* data = RoleManager::Instance().RoleData(roleId);
  if (!data) return ids;
  ids.talentSkillId = GetTalentSkillId(roleId);
  ids.skillId1 = data->skill1;
  ids.skillId2 = data->skill2;
  ids.skillId3 = data->skill3;
  ids.skillId4 = data->skill4;
  std::shared_ptr<Role> owned = GameManager::Instance().GetRole(roleId);
  if (!owned) return ids;
  ids.skillId1 = ManualSkill(owned->miji1, data->skill1);
  ids.skillId2 = ManualSkill(owned->miji2, data->skill2);
  ids.skillId3 = ManualSkill(owned->miji3, data->skill3);
  ids.skillId4 = ManualSkill(owned->miji4, data->skill4);
  ids.skillId5 = ManualSkill(owned->miji5, 0);
  return ids;
}

::RoleSkillIds HeroManager::GetHeroSkillIds(int roleId) {
  ::RoleSkillIds ids = RoleSkillIds(roleId);
  std::shared_ptr<Role> owned = GameManager::Instance().GetRole(roleId);
  if (!owned) return ids;
  if (HeroSkillIsLock(*owned, 2)) ids.skillId2 = 0;
  if (HeroSkillIsLock(*owned, 3)) ids.skillId3 = 0;
  if (HeroSkillIsLock(*owned, 4)) ids.skillId4 = 0;
  return ids;
}

bool HeroManager::HeroSkillIsLock(const Role& role, int index) {
  switch (index) {
    case 2:
      return role.roleLevel < Param::GetSkill2Level;
    case 3:
      return role.roleLevel < Param::GetSkill3Level;
    case 4:
      return role.roleLevel < Param::GetSkill4Level;
    default:
      return false;
  }
}

bool HeroManager::HasHaleSkill(int roleId) {
  const ::RoleSkillIds ids = RoleSkillIds(roleId);
  const SkillManager& skills = SkillManager::Instance();
  for (int id : {ids.talentSkillId, ids.skillId1, ids.skillId2, ids.skillId3, ids.skillId4, ids.skillId5}) {
    if (id > 0 && skills.GetSkillType(id) == SkillType::Halo) return true;
  }
  return false;
}

::RoleAttr HeroManager::RoleAttr(const Role& role) {
  ::RoleAttr attr;
  const RoleData* data = RoleManager::Instance().RoleData(role.roleId);
  if (!data) return attr;
  using P = PassiveType;

  PassiveTotals p;
  const ::RoleSkillIds ids = GetHeroSkillIds(role.roleId);
  for (int id : {ids.talentSkillId, ids.skillId1, ids.skillId2, ids.skillId3, ids.skillId4, ids.skillId5}) {
    AddSkillPassives(p, id);
  }
  AddGearPassives(p, role.wuqi.get(), EquipType::武器, P::攻击力);
  AddGearPassives(p, role.fangju.get(), EquipType::防具, P::防御力);
  AddGearPassives(p, role.xiezi.get(), EquipType::鞋子, P::移动速度);
  AddGearPassives(p, role.shipin1.get(), EquipType::饰品, P::生命值);
  AddGearPassives(p, role.shipin2.get(), EquipType::饰品, P::生命值);

  const RoleGrowth growth = HeroAttr(role);
  const float li = static_cast<float>(growth.strength + p(P::力量));
  const float ti = static_cast<float>(growth.constitution + p(P::体魄));
  const float sh = static_cast<float>(growth.agility + p(P::身法));
  const float level = static_cast<float>(role.roleLevel);

  const ::AtkType family = RoleManager::Instance().AtkType(role.roleId);
  const auto familyIndex = static_cast<int32_t>(family);
  int64_t familySpeed = 0;
  int64_t familyInterval = 0;
  if (familyIndex >= 0 && familyIndex < static_cast<int32_t>(kFamilyPassives.size())) {
    familySpeed = p(kFamilyPassives[static_cast<size_t>(familyIndex)].speed);
    familyInterval = p(kFamilyPassives[static_cast<size_t>(familyIndex)].interval);
  }

  const float h = UpgradeValue(ImportantLevelType::部队生命) * level + BattleManager::TipoToHp(ti) +
                  static_cast<float>(data->hp) + p.F(P::生命值);
  attr.Hp = CeilToInt(h + static_cast<float>(CeilToInt(h * p.F(P::生命上限百分比) / 100.0f)));
  attr.Atk = CeilToInt(WithPositivePercent(UpgradeValue(ImportantLevelType::部队攻击) * level +
                                               BattleManager::LiliangToAtk(li) +
                                               static_cast<float>(data->atk) + p.F(P::攻击力),
                                           p(P::攻击力百分比)));
  attr.Def = CeilToInt(WithPositivePercent(UpgradeValue(ImportantLevelType::部队防御) * level +
                                               BattleManager::TipoToDef(ti) + static_cast<float>(data->def) +
                                               p.F(P::防御力),
                                           p(P::防御力百分比)));
  attr.AtkSpeed =
      ClampToInt(100 + static_cast<int64_t>(CeilToInt(UpgradeValue(ImportantLevelType::部队攻速) * level)) +
                 familySpeed + p(P::攻击速度) + UnityUtils::PreToInt(BattleManager::ShenfaToAtkSpeed(sh)));

  const int64_t x = RoleManager::AtkInterval(family) + p(P::攻击间隔);
  float y = static_cast<float>(x) + static_cast<float>(x * (p(P::攻击间隔百分比) + familyInterval)) / 100.0f;
  if (y <= 0) y = 0;
  attr.AtkInterval = FloorToInt(y * 100.0f);

  attr.AtkRange = ClampToInt(data->atkRange + p(P::攻击范围));
  int64_t speed = data->speed + p(P::移动速度);
  if (p(P::移动速度百分比) >= 1) speed += CeilPercentOf(speed, p(P::移动速度百分比));
  attr.Speed = ClampToInt(speed);
  attr.BaseHit = ClampToInt(p(P::命中));
  attr.Hit = ClampToInt(100 + p(P::命中));
  attr.Dodge = ClampToInt(p(P::闪避) + CeilPercentOf(p(P::暴击), p(P::暴击转换闪避)));
  attr.Critical = ClampToInt(p(P::暴击) + CeilPercentOf(p(P::闪避), p(P::闪避转换暴击)));
  attr.CriticalDef = ClampToInt(p(P::暴击防御));
  attr.CriticalPower = ClampToInt(150 + p(P::暴击伤害));
  attr.Xixue = ClampToInt(p(P::吸血));
  attr.Fanji = ClampToInt(p(P::反击));
  attr.Fanzhen = ClampToInt(p(P::反震));
  attr.Zhuanshang = ClampToInt(p(P::转伤));
  attr.HpRecover = ClampToInt(p(P::生命恢复));
  attr.HpRecoverPre = ClampToInt(p(P::生命恢复百分比));
  attr.IgnoreDef = ClampToInt(p(P::无视护甲));
  attr.IgnoreDefPre = ClampToInt(p(P::无视护甲百分比));
  attr.Jianshe = ClampToInt(p(P::溅射));
  attr.Fenlie = ClampToInt(p(P::分裂箭));
  attr.Beici = ClampToInt(100 + p(P::背刺));
  attr.Liliang = ClampToInt(p(P::力量));
  attr.Tipo = ClampToInt(p(P::体魄));
  attr.Shenfa = ClampToInt(p(P::身法));
  return attr;
}

::RoleAttr HeroManager::BaseRoleAttr(int roleId, int lv) {
  ::RoleAttr attr;
  const RoleData* data = RoleManager::Instance().RoleData(roleId);
  if (!data) return attr;
  const RoleGrowth growth = EnemyAttr(roleId, lv);
  attr.Hp = CeilToInt(BattleManager::TipoToHp(static_cast<float>(growth.constitution)) +
                      static_cast<float>(data->hp));
  attr.Atk = CeilToInt(BattleManager::LiliangToAtk(static_cast<float>(growth.strength)) +
                       static_cast<float>(data->atk));
  attr.Def = CeilToInt(BattleManager::TipoToDef(static_cast<float>(growth.constitution)) +
                       static_cast<float>(data->def));
  attr.AtkSpeed =
      100 + UnityUtils::PreToInt(BattleManager::ShenfaToAtkSpeed(static_cast<float>(growth.agility)));
  const float seconds = static_cast<float>(RoleManager::AtkInterval(data->atkType)) / 10.0f -
                        BattleManager::ShenfaToAtkInterval(static_cast<float>(growth.agility));
  attr.AtkInterval = FloorToInt(seconds * 100.0f);
  attr.AtkRange = data->atkRange;
  attr.Speed = data->speed;
  return attr;
}
