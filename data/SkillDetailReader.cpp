#include "data/SkillDetailReader.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/EnumNames.h"
#include "data/TableRows.h"

namespace {

constexpr int kLevels = 4;

// The pieces of one packed cell, read with the cell's own error reporting.
class PackedCell {
 public:
  PackedCell(CsvReader& reader, size_t cell, std::string_view pieces, char separator, std::string what)
      : reader_(reader), cell_(cell), what_(std::move(what)), parts_(SplitParts(pieces, separator)) {}

  bool Need(size_t count, std::string_view noun) {
    if (parts_.size() >= count) return true;
    reader_.Fail(cell_, what_ + " has " + std::to_string(parts_.size()) + " " + std::string(noun) +
                            (parts_.size() == 1 ? "" : "s") + ", needs " + std::to_string(count));
    return false;
  }
  size_t Count() const { return parts_.size(); }
  std::string_view Part(size_t index) const { return parts_[index]; }
  int Int(size_t index) { return reader_.ParseInt(parts_[index], cell_); }
  float Hundredths(size_t index) { return static_cast<float>(Int(index)) / 100.0f; }
  bool Bool(size_t index) { return Int(index) == 1; }
  template <class E>
  E Enum(size_t index) {
    return static_cast<E>(Int(index));
  }
  CsvReader& reader() { return reader_; }
  size_t cell() const { return cell_; }
  const std::string& what() const { return what_; }

 private:
  CsvReader& reader_;
  size_t cell_;
  std::string what_;
  std::vector<std::string_view> parts_;
};

// A level field of the detail, split at '@'.
PackedCell LevelField(PackedCell& detail, size_t index, int level) {
  return PackedCell(detail.reader(), detail.cell(), detail.Part(index), '@',
                    "level " + std::to_string(level) + " of " + detail.what());
}

void ReadLevel(PackedCell& field, AroundSkillParam& level) {
  if (!field.Need(5, "part")) return;
  level.Damage = field.Int(0);
  level.DamageBonusType = field.Enum<DamageBonusType>(1);
  level.DamageBonusPre = field.Int(2);
  level.BuffValue = field.Int(3);
  level.BuffTime = field.Hundredths(4);
}

void ReadLevel(PackedCell& field, LineSkillParam& level) {
  if (!field.Need(6, "part")) return;
  level.count = field.Int(0);
  level.Damage = field.Int(1);
  level.DamageBonusType = field.Enum<DamageBonusType>(2);
  level.DamageBonusPre = field.Int(3);
  level.BuffValue = field.Int(4);
  level.BuffTime = field.Hundredths(5);
}

void ReadLevel(PackedCell& field, CallSkillParam& level) {
  if (!field.Need(6, "part")) return;
  level.IsFenshen = field.Bool(0);
  level.RoleId = field.Int(1);
  level.Count = field.Int(2);
  level.MaxCount = field.Int(3);
  level.InheritValue = field.Int(4);
  level.DurationTime = field.Hundredths(5);
}

void ReadLevel(PackedCell& field, PowerSkillParam& level) {
  if (!field.Need(4, "part")) return;
  level.DamageBonusType = field.Enum<DamageBonusType>(0);
  level.DamagePre = field.Int(1);
  level.BuffValue = field.Int(2);
  level.BuffTime = field.Hundredths(3);
}

void ReadLevel(PackedCell& field, DefSkillParam& level) {
  if (!field.Need(3, "part")) return;
  level.PassiveType = field.Enum<DefPassiveType>(0);
  level.Value = field.Int(1);
  level.Param = field.Hundredths(2);
}

void ReadLevel(PackedCell& field, GrabSkillParam& level) {
  if (!field.Need(5, "part")) return;
  level.CdTime = field.Hundredths(0);
  level.Range = field.Hundredths(1);
  level.Damage = field.Int(2);
  level.DamageBonusType = field.Enum<DamageBonusType>(3);
  level.DamageBonusPre = field.Int(4);
}

void ReadLevel(PackedCell& field, InvisibleSkillParam& level) {
  if (!field.Need(3, "part")) return;
  level.cdTime = field.Hundredths(0);
  level.speed = field.Int(1);
  level.atkPre = field.Int(2);
}

void ReadLevel(PackedCell& field, BlinkSkillParam& level) {
  if (!field.Need(3, "part")) return;
  level.cdTime = field.Hundredths(0);
  level.range = field.Int(1);
  level.speedPre = field.Int(2);
}

// The empty text is no passive; a CR that ends the row does not count as text.
bool IsEmptyList(std::string_view text) {
  return text.empty() || text == "\r";
}

void ReadLevel(PackedCell& detail, size_t index, int level, PassiveSkillParam& param) {
  if (IsEmptyList(detail.Part(index))) return;
  PackedCell entries = LevelField(detail, index, level);
  for (size_t i = 0; i < entries.Count() && detail.reader().Ok(); ++i) {
    PackedCell entry(detail.reader(), detail.cell(), entries.Part(i), '$',
                     "passive " + std::to_string(i + 1) + " of " + entries.what());
    if (!entry.Need(2, "part")) break;
    Passive passive;
    passive.PassiveType = entry.Enum<PassiveType>(0);
    passive.Value = entry.Int(1);
    param.passives.push_back(passive);
  }
}

template <class Level>
void ReadLevel(PackedCell& detail, size_t index, int level, Level& param) {
  PackedCell field = LevelField(detail, index, level);
  ReadLevel(field, param);
}

// Reads P1-P4 from the four fields that start at first.
template <class Detail>
void ReadLevels(PackedCell& detail, size_t first, Detail& record) {
  typename Detail::LevelType* levels[kLevels] = {&record.Param1, &record.Param2, &record.Param3,
                                                 &record.Param4};
  for (int i = 0; i < kLevels && detail.reader().Ok(); ++i) {
    ReadLevel(detail, first + static_cast<size_t>(i), i + 1, *levels[i]);
  }
}

template <class Detail, class ReadHead>
std::unique_ptr<const SkillDetail> Read(PackedCell& detail, size_t headFields, ReadHead readHead) {
  if (!detail.Need(headFields + kLevels, "field")) return nullptr;
  auto record = std::make_unique<Detail>();
  readHead(*record);
  ReadLevels(detail, headFields, *record);
  if (!detail.reader().Ok()) return nullptr;
  return record;
}

}  // namespace

std::unique_ptr<const SkillDetail> ReadSkillDetail(CsvReader& reader, SkillType kind, size_t cell) {
  std::string_view kindName = EnumName(kind);
  if (kindName.empty()) return nullptr;
  PackedCell d(reader, cell, reader.String(cell), '#', "the " + std::string(kindName) + " detail");
  switch (kind) {
    case SkillType::Around:
      return Read<AroundSkillDetail>(d, 4, [&d](AroundSkillDetail& r) {
        r.AnimationId = d.Int(0);
        r.Range = d.Int(1);
        r.DamageType = d.Enum<DamageType>(2);
        r.Bufftype = d.Enum<BuffType>(3);
      });
    case SkillType::Line:
      return Read<LineSkillDetail>(d, 11, [&d](LineSkillDetail& r) {
        r.AnimationId = d.Int(0);
        r.DamageType = d.Enum<DamageType>(1);
        r.Bufftype = d.Enum<BuffType>(2);
        r.range = d.Int(3);
        r.lineType = d.Enum<LineType>(4);
        r.lineParam = d.Int(5);
        r.animationDamageType = d.Enum<AnimationDamageType>(6);
        r.animationDurationType = d.Enum<AnimationDurationType>(7);
        r.durationTime = d.Int(8);
        // The table puts the tick interval before the speed.
        r.intervalTime = d.Int(9);
        r.speed = d.Int(10);
      });
    case SkillType::Call:
      return Read<CallSkillDetail>(d, 0, [](CallSkillDetail&) {});
    case SkillType::Passive:
      return Read<PassiveSkillDetail>(d, 0, [](PassiveSkillDetail&) {});
    case SkillType::Halo:
      return Read<HaloSkillDetail>(d, 7, [&d](HaloSkillDetail& r) {
        r.HaloTarget = d.Enum<HaloTarget>(0);
        r.MenpaiId = d.Int(1);
        r.RoleId1 = d.Int(2);
        r.RoleId2 = d.Int(3);
        r.RoleId3 = d.Int(4);
        r.Camp = d.Enum<TargetCamp>(5);
        r.gender = d.Enum<Gender>(6);
      });
    case SkillType::Touch:
      return Read<TouchSkillDetail>(d, 4, [&d](TouchSkillDetail& r) {
        r.Rate = d.Int(0);
        r.DamageType = d.Enum<DamageType>(1);
        r.Bufftype = d.Enum<BuffType>(2);
        r.OnlyYi = d.Bool(3);
      });
    case SkillType::Boom:
      return Read<BoomSKillDetail>(d, 7, [&d](BoomSKillDetail& r) {
        r.AnimationId = d.Int(0);
        r.Range = d.Int(1);
        r.BoomType = d.Enum<BoomType>(2);
        r.Rate = d.Int(3);
        r.DamageType = d.Enum<DamageType>(4);
        r.BuffType = d.Enum<BuffType>(5);
        r.OnlyYi = d.Bool(6);
      });
    case SkillType::Power:
      return Read<PowerSkillDetail>(d, 7, [&d](PowerSkillDetail& r) {
        r.AnimationId = d.Int(0);
        r.IsCritical = d.Bool(1);
        r.BuffType = d.Enum<BuffType>(2);
        r.Rate = d.Int(3);
        r.Range = d.Int(4);
        r.BlinkRange = d.Int(5);
        r.IsJuhe = d.Bool(6);
      });
    case SkillType::Def:
      return Read<DefSkillDetail>(d, 1, [&d](DefSkillDetail& r) { r.Rate = d.Int(0); });
    case SkillType::Grab:
      return Read<GrabSkillDetail>(d, 1, [&d](GrabSkillDetail& r) { r.AnimationId = d.Int(0); });
    case SkillType::Invisible:
      return Read<InvisibleSkillDetail>(d, 1, [&d](InvisibleSkillDetail& r) { r.Circle = d.Bool(0); });
    case SkillType::Blink:
      return Read<BlinkSkillDatail>(d, 0, [](BlinkSkillDatail&) {});
  }
  return nullptr;
}
