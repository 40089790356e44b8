#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/JianghuData.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The challenge regions ("Jianghu"), in table order.
class JianghuManager : public Singleton<JianghuManager> {
 public:
  // Loads "Datas/Jianghu"; false (and logged) on a malformed row, which leaves the manager empty.
  bool Init();
  // The same from table text (header line first).
  bool InitFromText(std::string_view text);

  // Null for an unknown id.
  const JianghuData* GetJianghuData(int jianghuId) const;
  // Empty for an unknown id.
  const std::string& JianghuName(int itemId) const;
  // 0 for an unknown id.
  int DungeonId(int jianghuId) const;
  std::vector<int> JianghuIds() const;
  // Whether the region stays closed after main-line level `level`; false for an unknown id.
  bool IsLock(int jianghuId, int level) const;

 private:
  bool LoadJianghus(CsvReader& reader);

  std::vector<JianghuData> _jianghuDatas;
  std::unordered_map<int, size_t> _jianghuIndex;
};
