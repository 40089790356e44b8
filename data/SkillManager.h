#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/Buff.h"
#include "data/SkillData.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The Skill table, the buff pictures and the buff texts. Skill levels run 1-4. Queries answer an
// unknown skill id with no row, the empty text, 0 or false.
class SkillManager : public Singleton<SkillManager> {
 public:
  // Loads "Datas/Skill" and the buff pictures; false (and logged) on a malformed row, which leaves
  // the manager without skills.
  bool Init();
  // The same from table text (header line first).
  bool InitFromText(std::string_view text);

  const ::SkillData* SkillData(int skillId) const;
  bool HasSkill(int skillId) const;
  // -1, which names no kind, for an unknown id.
  ::SkillType GetSkillType(int skillId) const;
  // -1, which names no weapon art, for an unknown id.
  ::SkillAtkType SkillAtkType(int skillId) const;
  // Touch and Boom skills are shown with the part of the name before the first '-'.
  std::string SkillName(int skillId) const;
  // The icon's picture path.
  const std::string& SkillIcon(int skillId) const;
  // The level text; empty for a level outside 1-4.
  const std::string& SkillDesc(int skillId, int lv) const;
  // The skill's detail record when it is a Detail; null for an unknown id or another kind.
  template <class Detail>
  const Detail* DetailOf(int skillId) const {
    const ::SkillData* skill = SkillData(skillId);
    return skill ? dynamic_cast<const Detail*>(skill->SkillDetail.get()) : nullptr;
  }

  // A detail's level record for lv 1-4; null for another level or no detail.
  static const AroundSkillParam* GetAroundSkillParam(const AroundSkillDetail* detail, int lv);
  static const LineSkillParam* GetLineSkillParam(const LineSkillDetail* detail, int lv);
  static const CallSkillParam* GetCallSkillParam(const CallSkillDetail* detail, int lv);
  static const PassiveSkillParam* GetPassiveSkillParam(const PassiveSkillDetail* detail, int lv);
  static const HaloSkillParam* GetHaloSkillParam(const HaloSkillDetail* detail, int lv);
  static const TouchSkillParam* GetTouchSkillParam(const TouchSkillDetail* detail, int lv);
  static const BoomSkillParam* GetBoomSkillParam(const BoomSKillDetail* detail, int lv);
  static const DefSkillParam* GetDefSkillParam(const DefSkillDetail* detail, int lv);
  static const GrabSkillParam* GetGrabSkillParam(const GrabSkillDetail* detail, int lv);
  static const InvisibleSkillParam* GetInvisibleSkillParam(const InvisibleSkillDetail* detail, int lv);
  static const PowerSkillParam* GetPowerSkillParam(const PowerSkillDetail* detail, int lv);
  // The level record when the skill is of that kind, else null.
  const GrabSkillParam* GetGrabSkillParam(int skillId, int lv) const;
  const InvisibleSkillParam* GetInvisibleSkillParam(int skillId, int lv) const;
  const BlinkSkillParam* GetBlinkParam(int skillId, int lv) const;

  // BlinkRange of a Power skill, 0 otherwise.
  int GetBlinkRange(int skillId) const;
  // animationDamageType of a Line skill, 无伤害 otherwise.
  AnimationDamageType LineDamageType(int skillId) const;
  // Seconds between damage ticks of a Line skill, 0 otherwise.
  float DamageIntervalTime(int skillId) const;
  // Lifetime of a line effect in seconds: Param::Infinity when it loops.
  static float LineAnimationDurationTime(const LineSkillDetail* detail);

  // Touch skills and chance explosions; false for an unknown id.
  bool IsTouch(int skillId) const;
  // Explosions on death.
  bool IsDeadTouch(int skillId) const;
  bool IsPower(int skillId) const;

  // The buff a Touch, Line or Around skill lays at level lv (1-4), if any.
  std::optional<Buff> GetBuff(int skillId, int lv) const;
  static bool IsDeBuff(BuffType buffType) { return static_cast<int32_t>(buffType) >= 100; }
  // The control states 封穴 to 晕眩, in value order.
  static std::vector<BuffType> GetDebuffTypes();
  // The buff's picture in the battle atlas ("Textures/Battle/<name>"); empty when it has none.
  const std::string& BuffSprite(BuffType buffType) const;
  // The text shown when the player taps a buff icon; empty for a kind without one.
  static std::string BuffDesc(BuffType buffType, int value);

 private:
  bool Load(CsvReader& reader);
  void LoadBuffSprites();

  std::unordered_map<int, ::SkillData> _skillDatas;
  std::unordered_map<BuffType, std::string> _buffSprites;
  std::string _atlas;
};
