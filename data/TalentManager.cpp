#include "data/TalentManager.h"

#include <algorithm>
#include <utility>

#include "data/SkillManager.h"
#include "data/TableRows.h"
#include "engine/Random.h"

bool TalentManager::Init() {
  CsvReader reader("Talent");
  return Load(reader);
}

bool TalentManager::InitFromText(std::string_view text) {
  CsvReader reader("Talent", SplitCsv(text));
  return Load(reader);
}

bool TalentManager::Load(CsvReader& reader) {
  std::unordered_map<int, ::TalentData> talents;
  std::vector<int> ableChoose;
  while (reader.Next()) {
    if (!RequireCells(reader, 6)) break;
    ::TalentData talent;
    talent.TalentId = reader.Int(0);
    talent.TalentName = reader.String(1);
    talent.TalentDesc = reader.String(2);
    talent.AbleChoose = reader.Bool(3);
    talent.SkillId = reader.Int(4);
    talent.HideAttrDesc = reader.Bool(5);
    if (!reader.Ok() || !RequireNewId(reader, talents, talent.TalentId)) break;
    if (talent.AbleChoose) ableChoose.push_back(talent.TalentId);
    int id = talent.TalentId;
    talents.emplace(id, std::move(talent));
  }
  bool ok = reader.Finish();
  if (ok) {
    _talentDatas = std::move(talents);
    _ableChooseTalentIds = std::move(ableChoose);
  } else {
    _talentDatas.clear();
    _ableChooseTalentIds.clear();
  }
  return ok;
}

const ::TalentData* TalentManager::TalentData(int talentId) const {
  auto found = _talentDatas.find(talentId);
  return found == _talentDatas.end() ? nullptr : &found->second;
}

const std::string& TalentManager::TalentName(int talentId) const {
  static const std::string empty;
  const ::TalentData* talent = TalentData(talentId);
  return talent ? talent->TalentName : empty;
}

int TalentManager::TalentSkillId(int talentId) const {
  const ::TalentData* talent = TalentData(talentId);
  return talent ? talent->SkillId : 0;
}

std::string TalentManager::TalentDesc(int talentId) const {
  const ::TalentData* talent = TalentData(talentId);
  if (!talent) return {};
  std::string desc = talent->TalentDesc;
  const SkillManager& skills = SkillManager::Instance();
  // A talent naming a skill that is not in the Skill table adds no skill text.
  if (!talent->HideAttrDesc && skills.HasSkill(talent->SkillId)) {
    if (!desc.empty()) desc += "\n";
    desc += skills.SkillDesc(talent->SkillId, 1);
  }
  return desc;
}

int TalentManager::GetRandomTalentId(std::span<const int> ignore) const {
  std::vector<int> candidates;
  for (int id : _ableChooseTalentIds) {
    if (std::find(ignore.begin(), ignore.end(), id) == ignore.end()) candidates.push_back(id);
  }
  if (candidates.empty()) return 0;
  return candidates[static_cast<size_t>(engine::GameRandom().Range(0, static_cast<int>(candidates.size())))];
}
