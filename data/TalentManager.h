#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TalentData.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The Talent table and the pool of talents the player may roll.
class TalentManager : public Singleton<TalentManager> {
 public:
  // Loads "Datas/Talent"; false (and logged) on a malformed row, which leaves the manager empty.
  bool Init();
  bool InitFromText(std::string_view text);

  const ::TalentData* TalentData(int talentId) const;
  const std::string& TalentName(int talentId) const;
  int TalentSkillId(int talentId) const;
  // The description, then (unless hidden) the level-1 text of the talent's skill, one per line.
  std::string TalentDesc(int talentId) const;
  // A random choosable talent not in ignore; 0 when every one is excluded.
  int GetRandomTalentId(std::span<const int> ignore = {}) const;

 private:
  bool Load(CsvReader& reader);

  std::unordered_map<int, ::TalentData> _talentDatas;
  std::vector<int> _ableChooseTalentIds;
};
