#pragma once

#include <string_view>
#include <vector>

#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The level curve of heroes and troops ("Experience") and the costs of troop training.
class ExperienceManager : public Singleton<ExperienceManager> {
 public:
  // Loads "Datas/Experience"; false (and logged) on a malformed row, which leaves the curve empty.
  bool Init();
  // The same from table text (header line first).
  bool InitFromText(std::string_view text);

  // Experience needed to rise from `level` to the next; 0 outside the curve.
  int ExperienceValue(int level) const;
  int MaxLevel() const { return static_cast<int>(_experiences.size()) - 1; }
  bool IsMaxLevel(int level) const { return level >= MaxLevel(); }
  // Training items and money needed to raise a troop from `level`.
  int XunlianItemCount(int level) const;
  int XunlianJinqian(int level) const;
  // 0 outside the ten entries.
  int BattleExperience(int level) const;

 private:
  bool LoadExperiences(CsvReader& reader);
  void LoadBattleExperiences();

  std::vector<int> _experiences;
  std::vector<int> _battleExperiences;
};
