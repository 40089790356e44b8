#include "data/ExperienceManager.h"

#include <utility>

#include "data/PackedCells.h"
#include "data/TableRows.h"
#include "foundation/Param.h"

namespace {

int At(const std::vector<int>& values, int index) {
  if (index < 0 || index >= static_cast<int>(values.size())) return 0;
  return values[static_cast<size_t>(index)];
}

}  // namespace

bool ExperienceManager::Init() {
  CsvReader reader("Experience");
  return LoadExperiences(reader);
}

bool ExperienceManager::InitFromText(std::string_view text) {
  CsvReader reader("Experience", SplitCsv(text));
  return LoadExperiences(reader);
}

bool ExperienceManager::LoadExperiences(CsvReader& reader) {
  std::vector<int> experiences;
  while (reader.Next()) {
    if (!RequireCells(reader, 2)) break;
    // Each row replaces the curve: the last row is the one in force.
    experiences = PackedIntList(reader, 1, '#');
  }
  bool loaded = reader.Finish();
  _experiences = loaded ? std::move(experiences) : std::vector<int>{};
  LoadBattleExperiences();
  return loaded;
}

void ExperienceManager::LoadBattleExperiences() {
  _battleExperiences = {2, 5, 10, 20, 30, 40, 50, 60, 80, 100};
}

int ExperienceManager::ExperienceValue(int level) const {
  return At(_experiences, level);
}

int ExperienceManager::XunlianItemCount(int level) const {
  if (IsMaxLevel(level) || level > 100) return Param::Infinity;
  if (level <= 25) return 1;
  if (level <= 50) return 2;
  if (level <= 75) return 3;
  return 4;
}

int ExperienceManager::XunlianJinqian(int level) const {
  return level < MaxLevel() ? level * 20 : Param::Infinity;
}

int ExperienceManager::BattleExperience(int level) const {
  return At(_battleExperiences, level);
}
