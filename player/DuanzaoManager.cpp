#include "player/DuanzaoManager.h"

#include <algorithm>
#include <cstdint>

#include "data/GemstoneItemData.h"
#include "data/ItemManager.h"
#include "data/RoleManager.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"

namespace {

constexpr int kGemstoneLevels = 9;

template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

int QualityBase(ItemLevel itemLevel) {
  switch (itemLevel) {
    case ItemLevel::高级:
      return 95;
    case ItemLevel::稀有:
      return 90;
    case ItemLevel::珍贵:
      return 85;
    case ItemLevel::绝世:
      return 80;
    case ItemLevel::传说:
      return 70;
    default:
      return 100;
  }
}

}  // namespace

void DuanzaoManager::Init() {
  _qianghuaList.clear();
  _hechengList.clear();
  AddQianghuaList(63, 100);
  AddQianghuaList(63, 150);
  AddQianghuaList(63, 200);
  AddQianghuaList(64, 300);
  AddQianghuaList(64, 400);
  AddQianghuaList(64, 500);
  AddQianghuaList(65, 600);
  AddQianghuaList(65, 800);
  AddQianghuaList(65, 1000);
  AddQianghuaList(66, 1500);
  AddQianghuaList(66, 2000);
  AddQianghuaList(66, 3000);
  for (int level = 1; level <= kGemstoneLevels; ++level) {
    if (level <= 3) {
      AddHechengList(level, 87, 100);
    } else if (level <= 6) {
      AddHechengList(level, 88, 500);
    } else {
      AddHechengList(level, 89, 1000);
    }
  }
  _xiangQianYuanbao.clear();
  _zaichuYuanbao.clear();
  for (int level = 1; level <= kGemstoneLevels; ++level) {
    _xiangQianYuanbao.push_back(100 * (level + 1));
    _zaichuYuanbao.push_back(100 * (level + 1));
  }
  _mingwenYuanbao = {500, 1000, 1500, 2000, 2500, 3000};
}

void DuanzaoManager::AddQianghuaList(int itemId, int yuanbao) {
  _qianghuaList.push_back(DuanzaoData{itemId, yuanbao});
}

void DuanzaoManager::AddHechengList(int gemstoneLevel, int itemId, int yuanbao) {
  if (static_cast<int>(_hechengList.size()) < gemstoneLevel)
    _hechengList.resize(static_cast<size_t>(gemstoneLevel));
  _hechengList[static_cast<size_t>(gemstoneLevel - 1)] = DuanzaoData{itemId, yuanbao};
}

const DuanzaoData* DuanzaoManager::QianghuaData(int qianghuaLevel) const {
  return At(_qianghuaList, qianghuaLevel);
}

const DuanzaoData* DuanzaoManager::HechengData(int gemstoneLevel) const {
  return At(_hechengList, gemstoneLevel - 1);
}

int DuanzaoManager::XiangqianYuanbao(int gemstonelevel) const {
  const int* price = At(_xiangQianYuanbao, gemstonelevel - 1);
  return price ? *price : 0;
}

int DuanzaoManager::ZaichuYuanbao(int gemstonelevel) const {
  const int* price = At(_zaichuYuanbao, gemstonelevel - 1);
  return price ? *price : 0;
}

int DuanzaoManager::MingwenYuanbao(ItemLevel itemLevel) const {
  const int* price = At(_mingwenYuanbao, static_cast<int>(itemLevel));
  return price ? *price : 0;
}

int DuanzaoManager::GetQianghuaRate(const EquipItem& equipItem) const {
  const int64_t product =
      static_cast<int64_t>(Param::QianghuaMax - static_cast<int64_t>(equipItem.qianghuaLevel)) *
      QualityBase(equipItem.itemLevel);
  return static_cast<int>(static_cast<float>(product) / static_cast<float>(Param::QianghuaMax));
}

std::string DuanzaoManager::QianghuaContent(const EquipItem& equipItem) const {
  const DuanzaoData* row = QianghuaData(equipItem.qianghuaLevel);
  if (equipItem.qianghuaLevel >= QianghuaMaxLv() || !row) return "装备已强化到最高等级";
  const GameManager& game = GameManager::Instance();
  const int level = equipItem.qianghuaLevel;
  return "Lv" + std::to_string(level) + " => Lv" + std::to_string(level + 1) + "\n" +
         ItemManager::Instance().ItemName(row->ItemId) + "：" +
         UnityUtils::CountShow(game.ItemCount(row->ItemId), 1) + "\n" + "金钱：" +
         UnityUtils::CountShow(game.Jinqian(), row->Yuanbao) + "\n" + "成功率：" +
         std::to_string(GetQianghuaRate(equipItem)) + "%\n\n" +
         "强化失败有几率导致装备强化等级下降，使用护剑石可以避免等级下降。";
}

std::string DuanzaoManager::MingwenContent(const Role* role, const EquipItem& equipItem) const {
  std::string text = "铭文会为装备随机解锁一个属性，铭文后的装备只能参与铭文的侠客装备。\n";
  const RoleManager& roles = RoleManager::Instance();
  if (equipItem.identifyType != IdentifyType::未鉴定) {
    return text + "状态：<color=green>已铭文</color>\n" + "铭文侠客：" +
           roles.RoleName(equipItem.identifyRoleId);
  }
  const GameManager& game = GameManager::Instance();
  const int material = ItemManager::GetMingwenId(equipItem.itemLevel);
  return text + "状态：<color=red>未铭文</color>\n" + ItemManager::Instance().ItemName(material) + "：" +
         UnityUtils::CountShow(game.ItemCount(material), 1) + "\n" + "金钱：" +
         UnityUtils::CountShow(game.Jinqian(), MingwenYuanbao(equipItem.itemLevel)) + "\n" + "铭文侠客：" +
         (role ? roles.RoleName(role->roleId) : std::string("无"));
}

std::string DuanzaoManager::HechengContent(int itemId, int hechengCount) const {
  const ItemManager& items = ItemManager::Instance();
  const auto* gem = dynamic_cast<const GemstoneItemData*>(items.GetItemData(itemId));
  if (!gem) return "物品数据异常";
  if (gem->UpgradeItemId <= 0) return "宝石到达最高等级，无法再进行合成。";
  const DuanzaoData* row = HechengData(gem->GemstoneLevel);
  if (!row) return "物品数据异常";
  const GameManager& game = GameManager::Instance();
  const int64_t gems = static_cast<int64_t>(Param::HechengCount) * hechengCount;
  const int64_t price = static_cast<int64_t>(row->Yuanbao) * hechengCount;
  auto needed = [](int64_t value) { return static_cast<int>(std::min<int64_t>(value, INT32_MAX)); };
  return items.ItemName(gem->UpgradeItemId) + " x " + std::to_string(hechengCount) + "\n" +
         items.ItemName(itemId) + "：" + UnityUtils::CountShow(game.ItemCount(itemId), needed(gems)) + "\n" +
         items.ItemName(row->ItemId) + "：" +
         UnityUtils::CountShow(game.ItemCount(row->ItemId), hechengCount) + "\n" + "金钱：" +
         UnityUtils::CountShow(game.Jinqian(), needed(price));
}
