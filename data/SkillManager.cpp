#include "data/SkillManager.h"

#include <utility>

#include "data/SkillDetailReader.h"
#include "data/TableRows.h"
#include "engine/Log.h"
#include "foundation/Param.h"

namespace {

constexpr size_t kSkillCells = 9;
constexpr size_t kDetailCell = 8;

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// The explosion, defence, grab and passive kinds fire from their own rules, never from a trigger.
bool HasFixedTrigger(SkillType kind) {
  return kind == SkillType::Passive || kind == SkillType::Boom || kind == SkillType::Def ||
         kind == SkillType::Grab;
}

bool ReadRow(CsvReader& reader, SkillData& skill) {
  if (!RequireCells(reader, kSkillCells)) return false;
  skill.SkillId = reader.Int(0);
  skill.SkillName = reader.String(1);
  skill.SkillAtkType = static_cast<SkillAtkType>(reader.Int(3));
  skill.SkillGenderType = static_cast<SkillGenderType>(reader.Int(4));

  std::vector<std::string_view> trigger = SplitParts(reader.String(5), '#');
  if (trigger.size() < 2) {
    reader.Fail(5, "the trigger needs a type and a parameter joined by #");
    return false;
  }
  skill.SkillTrigger.SkillTriggerType = static_cast<SkillTriggerType>(reader.ParseInt(trigger[0], 5));
  skill.SkillTrigger.Param = reader.ParseInt(trigger[1], 5);

  skill.SkillType = static_cast<SkillType>(reader.Int(6));
  std::vector<std::string_view> texts = SplitParts(reader.String(7), '#');
  if (reader.Ok() && texts.size() < 4) {
    reader.Fail(7, "the level texts have " + std::to_string(texts.size()) + " parts, need 4");
    return false;
  }
  if (!reader.Ok()) return false;
  skill.Desc = texts[0];
  skill.Desc2 = texts[1];
  skill.Desc3 = texts[2];
  skill.Desc4 = texts[3];

  if (HasFixedTrigger(skill.SkillType)) skill.SkillTrigger.SkillTriggerType = SkillTriggerType::被动;
  skill.SkillIcon = "Textures/SkillIcon/" + reader.String(2);
  skill.SkillDetail = ReadSkillDetail(reader, skill.SkillType, kDetailCell);
  return reader.Ok();
}

// The level's buff, when the detail names one.
template <class Detail>
std::optional<Buff> BuffOf(const Detail* detail, int skillId, int lv) {
  if (!detail || detail->Bufftype == BuffType::无) return std::nullopt;
  const auto* level = LevelParam(detail, lv);
  if (!level) return std::nullopt;
  Buff buff;
  buff.Bufftype = detail->Bufftype;
  buff.BuffValue = level->BuffValue;
  buff.RemainingTime = level->BuffTime;
  buff.SkillId = skillId;
  return buff;
}

}  // namespace

bool SkillManager::Init() {
  CsvReader reader("Skill");
  return Load(reader);
}

bool SkillManager::InitFromText(std::string_view text) {
  CsvReader reader("Skill", SplitCsv(text));
  return Load(reader);
}

bool SkillManager::Load(CsvReader& reader) {
  _atlas = "Textures/Battle";
  std::unordered_map<int, ::SkillData> skills;
  while (reader.Next()) {
    ::SkillData skill;
    if (!ReadRow(reader, skill) || !RequireNewId(reader, skills, skill.SkillId)) break;
    int id = skill.SkillId;
    skills.emplace(id, std::move(skill));
  }
  bool ok = reader.Finish();
  if (ok) {
    _skillDatas = std::move(skills);
  } else {
    _skillDatas.clear();
  }
  LoadBuffSprites();
  return ok;
}

void SkillManager::LoadBuffSprites() {
  // 增加防御力 takes the picture named like the others' short forms.
  static const std::pair<BuffType, const char*> kPictures[] = {
      {BuffType::增加攻击力, "增加攻击"},
      {BuffType::增加防御力, "增加防御"},
      {BuffType::增加攻速, "增加攻速"},
      {BuffType::增加移速, "增加移速"},
      {BuffType::增加命中, "增加命中"},
      {BuffType::增加闪避, "增加闪避"},
      {BuffType::减少攻击力, "减少攻击"},
      {BuffType::减少防御力, "减少防御"},
      {BuffType::减少攻速, "减少攻速"},
      {BuffType::减少移速, "减少移速"},
      {BuffType::减少生命恢复, "减少恢复"},
      {BuffType::减少命中, "减少命中"},
      {BuffType::减少闪避, "减少闪避"},
      {BuffType::封穴, "封穴"},
      {BuffType::中毒, "中毒"},
      {BuffType::魅惑, "魅惑"},
      {BuffType::致盲, "致盲"},
      {BuffType::束缚, "束缚"},
      {BuffType::晕眩, "晕眩"},
      {BuffType::重伤, "重伤"},
      {BuffType::操纵, "操控"},
  };
  _buffSprites.clear();
  for (const auto& [type, name] : kPictures) _buffSprites.emplace(type, _atlas + "/" + name);
}

const ::SkillData* SkillManager::SkillData(int skillId) const {
  auto found = _skillDatas.find(skillId);
  return found == _skillDatas.end() ? nullptr : &found->second;
}

bool SkillManager::HasSkill(int skillId) const {
  return _skillDatas.contains(skillId);
}

::SkillType SkillManager::GetSkillType(int skillId) const {
  const ::SkillData* skill = SkillData(skillId);
  return skill ? skill->SkillType : static_cast<::SkillType>(-1);
}

::SkillAtkType SkillManager::SkillAtkType(int skillId) const {
  const ::SkillData* skill = SkillData(skillId);
  return skill ? skill->SkillAtkType : static_cast<::SkillAtkType>(-1);
}

std::string SkillManager::SkillName(int skillId) const {
  const ::SkillData* skill = SkillData(skillId);
  if (!skill) return {};
  if (skill->SkillType == ::SkillType::Touch || skill->SkillType == ::SkillType::Boom) {
    return skill->SkillName.substr(0, skill->SkillName.find('-'));
  }
  return skill->SkillName;
}

const std::string& SkillManager::SkillIcon(int skillId) const {
  const ::SkillData* skill = SkillData(skillId);
  return skill ? skill->SkillIcon : EmptyText();
}

const std::string& SkillManager::SkillDesc(int skillId, int lv) const {
  engine::Log("SkillDesc " + std::to_string(skillId));
  const ::SkillData* skill = SkillData(skillId);
  if (!skill) return EmptyText();
  switch (lv) {
    case 1:
      return skill->Desc;
    case 2:
      return skill->Desc2;
    case 3:
      return skill->Desc3;
    case 4:
      return skill->Desc4;
    default:
      return EmptyText();
  }
}

const AroundSkillParam* SkillManager::GetAroundSkillParam(const AroundSkillDetail* detail, int lv) {
  return LevelParam(detail, lv);
}
const LineSkillParam* SkillManager::GetLineSkillParam(const LineSkillDetail* detail, int lv) {
  return LevelParam(detail, lv);
}
const CallSkillParam* SkillManager::GetCallSkillParam(const CallSkillDetail* detail, int lv) {
  return LevelParam(detail, lv);
}
const PassiveSkillParam* SkillManager::GetPassiveSkillParam(const PassiveSkillDetail* detail, int lv) {
  return LevelParam(detail, lv);
}
const HaloSkillParam* SkillManager::GetHaloSkillParam(const HaloSkillDetail* detail, int lv) {
  return LevelParam(detail, lv);
}
const TouchSkillParam* SkillManager::GetTouchSkillParam(const TouchSkillDetail* detail, int lv) {
  return LevelParam(detail, lv);
}
const BoomSkillParam* SkillManager::GetBoomSkillParam(const BoomSKillDetail* detail, int lv) {
  return LevelParam(detail, lv);
}
const DefSkillParam* SkillManager::GetDefSkillParam(const DefSkillDetail* detail, int lv) {
  return LevelParam(detail, lv);
}
const GrabSkillParam* SkillManager::GetGrabSkillParam(const GrabSkillDetail* detail, int lv) {
  return LevelParam(detail, lv);
}
const InvisibleSkillParam* SkillManager::GetInvisibleSkillParam(const InvisibleSkillDetail* detail, int lv) {
  return LevelParam(detail, lv);
}
const PowerSkillParam* SkillManager::GetPowerSkillParam(const PowerSkillDetail* detail, int lv) {
  return LevelParam(detail, lv);
}

const GrabSkillParam* SkillManager::GetGrabSkillParam(int skillId, int lv) const {
  return LevelParam(DetailOf<GrabSkillDetail>(skillId), lv);
}

const InvisibleSkillParam* SkillManager::GetInvisibleSkillParam(int skillId, int lv) const {
  return LevelParam(DetailOf<InvisibleSkillDetail>(skillId), lv);
}

const BlinkSkillParam* SkillManager::GetBlinkParam(int skillId, int lv) const {
  return LevelParam(DetailOf<BlinkSkillDatail>(skillId), lv);
}

int SkillManager::GetBlinkRange(int skillId) const {
  const auto* power = DetailOf<PowerSkillDetail>(skillId);
  return power ? power->BlinkRange : 0;
}

AnimationDamageType SkillManager::LineDamageType(int skillId) const {
  const auto* line = DetailOf<LineSkillDetail>(skillId);
  return line ? line->animationDamageType : AnimationDamageType::无伤害;
}

float SkillManager::DamageIntervalTime(int skillId) const {
  const auto* line = DetailOf<LineSkillDetail>(skillId);
  return line ? static_cast<float>(line->intervalTime) / 10.0f : 0.0f;
}

float SkillManager::LineAnimationDurationTime(const LineSkillDetail* detail) {
  if (!detail) return 0.0f;
  switch (detail->animationDurationType) {
    case AnimationDurationType::循环播放:
      return static_cast<float>(Param::Infinity);
    case AnimationDurationType::持续时间:
      return static_cast<float>(detail->durationTime) / 10.0f;
    default:
      return 0.0f;
  }
}

bool SkillManager::IsTouch(int skillId) const {
  if (DetailOf<TouchSkillDetail>(skillId)) return true;
  const auto* boom = DetailOf<BoomSKillDetail>(skillId);
  return boom && boom->BoomType == BoomType::概率;
}

bool SkillManager::IsDeadTouch(int skillId) const {
  const auto* boom = DetailOf<BoomSKillDetail>(skillId);
  return boom && boom->BoomType == BoomType::阵亡;
}

bool SkillManager::IsPower(int skillId) const {
  return DetailOf<PowerSkillDetail>(skillId) != nullptr;
}

std::optional<Buff> SkillManager::GetBuff(int skillId, int lv) const {
  const ::SkillData* skill = SkillData(skillId);
  if (!skill) return std::nullopt;
  switch (skill->SkillType) {
    case ::SkillType::Touch:
      return BuffOf(DetailOf<TouchSkillDetail>(skillId), skillId, lv);
    case ::SkillType::Line:
      return BuffOf(DetailOf<LineSkillDetail>(skillId), skillId, lv);
    case ::SkillType::Around:
      return BuffOf(DetailOf<AroundSkillDetail>(skillId), skillId, lv);
    default:
      return std::nullopt;
  }
}

std::vector<BuffType> SkillManager::GetDebuffTypes() {
  return {BuffType::封穴, BuffType::中毒, BuffType::魅惑, BuffType::致盲, BuffType::束缚, BuffType::晕眩};
}

const std::string& SkillManager::BuffSprite(BuffType buffType) const {
  auto found = _buffSprites.find(buffType);
  return found == _buffSprites.end() ? EmptyText() : found->second;
}

std::string SkillManager::BuffDesc(BuffType buffType, int value) {
  const std::string n = std::to_string(value);
  switch (buffType) {
    case BuffType::增加攻击力:
      return "攻击力 + " + n + "%";
    case BuffType::增加防御力:
      return "防御力 + " + n + "%";
    case BuffType::增加攻速:
      return "攻速 + " + n + "%";
    case BuffType::增加移速:
      return "移速 + " + n + "%";
    case BuffType::增加命中:
      return "命中 + " + n;
    case BuffType::增加闪避:
      return "闪避 + " + n;
    case BuffType::减少攻击力:
      return "攻击力 - " + n + "%";
    case BuffType::减少防御力:
      return "防御力 - " + n + "%";
    case BuffType::减少攻速:
      return "攻速 - " + n + "%";
    case BuffType::减少移速:
      return "移速 - " + n + "%";
    case BuffType::减少生命恢复:
      return "生命恢复 - " + n + "%";
    case BuffType::减少命中:
      return "命中 - " + n;
    case BuffType::减少闪避:
      return "闪避 - " + n;
    case BuffType::封穴:
      return "封穴: 技能无法使用";
    case BuffType::中毒:
      return "中毒: 每秒失去生命 " + n + " 点";
    case BuffType::魅惑:
      return "魅惑: 攻击友方单位";
    case BuffType::致盲:
      return "致盲: 攻击时" + n + "%的几率无法命中";
    case BuffType::束缚:
      return "束缚: 受到攻击时" + n + "%的几率无法闪避";
    case BuffType::晕眩:
      return "晕眩: 无法行动";
    case BuffType::重伤:
      return "重伤：无法获得血量恢复";
    case BuffType::即死:
      return "即死：立刻造成死亡";
    case BuffType::操纵:
      return "操纵：阵亡后受到敌人控制。";
    default:
      return {};
  }
}
