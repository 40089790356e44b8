#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "data/MenpaiData.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The Menpai table: sect names.
class MenpaiManager : public Singleton<MenpaiManager> {
 public:
  // Loads "Datas/Menpai"; false (and logged) on a malformed row, which leaves the manager empty.
  bool Init();
  bool InitFromText(std::string_view text);

  // "无门派" for an unknown id.
  const std::string& MenpaiName(int menpaiId) const;

 private:
  bool Load(CsvReader& reader);

  std::unordered_map<int, MenpaiData> _menpaiDatas;
};
