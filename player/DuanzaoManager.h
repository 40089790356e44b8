#pragma once

#include <string>
#include <vector>

#include "data/EquipItem.h"
#include "data/ItemLevel.h"
#include "foundation/Singleton.h"
#include "player/DuanzaoData.h"
#include "player/SaveRole.h"

// The fixed costs of forging (strengthening, socketing, gem removal, merging, inscription), the
// strengthening success rate and the cost texts of the forging window.
class DuanzaoManager : public Singleton<DuanzaoManager> {
 public:
  void Init();

  int QianghuaMaxLv() const { return static_cast<int>(_qianghuaList.size()); }
  int HujianItemId() const { return _hujianItemId; }

  // Null outside levels 0 to QianghuaMaxLv - 1.
  const DuanzaoData* QianghuaData(int qianghuaLevel) const;
  // Null outside gem levels 1-9.
  const DuanzaoData* HechengData(int gemstoneLevel) const;
  // 0 outside gem levels 1-9.
  int XiangqianYuanbao(int gemstonelevel) const;
  int ZaichuYuanbao(int gemstonelevel) const;
  // 0 for a quality outside 0-5.
  int MingwenYuanbao(ItemLevel itemLevel) const;
  // Success percent of the next strengthening.
  int GetQianghuaRate(const EquipItem& equipItem) const;

  std::string QianghuaContent(const EquipItem& equipItem) const;
  // role may be null (no hero chosen).
  std::string MingwenContent(const Role* role, const EquipItem& equipItem) const;
  std::string HechengContent(int itemId, int hechengCount) const;

 private:
  void AddQianghuaList(int itemId, int yuanbao);
  void AddHechengList(int gemstoneLevel, int itemId, int yuanbao);

  std::vector<DuanzaoData> _qianghuaList;
  // By gem level - 1.
  std::vector<DuanzaoData> _hechengList;
  std::vector<int> _xiangQianYuanbao;
  std::vector<int> _zaichuYuanbao;
  std::vector<int> _mingwenYuanbao;
  int _hujianItemId = 67;
};
