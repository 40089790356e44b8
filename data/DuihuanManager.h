#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/DuihuanData.h"
#include "data/GameEnums.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The exchanges merchants offer ("Duihuan"), in table order.
class DuihuanManager : public Singleton<DuihuanManager> {
 public:
  // Loads "Datas/Duihuan"; false (and logged) on a malformed row, which leaves the manager empty.
  bool Init();
  // The same from table text (header line first).
  bool InitFromText(std::string_view text);

  // Null for an unknown id.
  const DuihuanData* GetDuihuanData(int duihuanId) const;
  // 0 for an unknown id.
  int CreateId(int duihuanId) const;
  // Exchanges of the type offered from the start, in table order.
  std::vector<int> DefaultDuihuanIds(DuihuanType duihuanType) const;

 private:
  bool LoadDuihuans(CsvReader& reader);

  std::vector<DuihuanData> _duihuanDatas;
  std::unordered_map<int, size_t> _duihuanIndex;
};
