#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"
#include "data/ImportantData.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The base upgrades ("Important"): eight tracks, each a list of levels in table order. Row 0 of a
// track is the starting level; row n is bought to reach level n.
class ImportantManager : public Singleton<ImportantManager> {
 public:
  // Loads "Datas/Important"; false (and logged) on a malformed row, which leaves every track empty.
  bool Init();
  // The same from table text (header line first).
  bool InitFromText(std::string_view text);

  const std::vector<::ImportantData>& ImportantHpList() const { return _importantHpList; }
  const std::vector<::ImportantData>& ImportantDefList() const { return _importantDefList; }
  const std::vector<::ImportantData>& XunlianLevelList() const { return _xunlianLevelList; }
  const std::vector<::ImportantData>& BuduiCountList() const { return _buduiCountList; }
  const std::vector<::ImportantData>& BuduiHpList() const { return _buduiHpList; }
  const std::vector<::ImportantData>& BuduiAtkList() const { return _buduiAtkList; }
  const std::vector<::ImportantData>& BuduiDefList() const { return _buduiDefList; }
  const std::vector<::ImportantData>& BuduiAtkSpeedList() const { return _buduiAtkSpeedList; }

  // Row `level` of the track; null past the last row or for an unknown track.
  const ::ImportantData* ImportantData(ImportantLevelType importantLevelType, int level) const;
  // What levels 1 to `level` add together; a level past the table counts every row.
  float AccumulateValue(ImportantLevelType importantLevelType, int level) const;
  static std::string ImportantAttrText(ImportantLevelType importantLevelType, float value);
  // The cost lines of a row against what the player holds.
  std::string ImportantConsumeText(const ::ImportantData& importantData) const;

 private:
  bool LoadImportants(CsvReader& reader);
  std::vector<::ImportantData>* TrackList(ImportantLevelType importantLevelType);
  const std::vector<::ImportantData>* TrackList(ImportantLevelType importantLevelType) const;

  std::vector<::ImportantData> _importantHpList;
  std::vector<::ImportantData> _importantDefList;
  std::vector<::ImportantData> _xunlianLevelList;
  std::vector<::ImportantData> _buduiCountList;
  std::vector<::ImportantData> _buduiHpList;
  std::vector<::ImportantData> _buduiAtkList;
  std::vector<::ImportantData> _buduiDefList;
  std::vector<::ImportantData> _buduiAtkSpeedList;
};
