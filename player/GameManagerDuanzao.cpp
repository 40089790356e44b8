// GameManager: forging.
#include <algorithm>
#include <cstdint>

#include "data/GemstoneItemData.h"
#include "data/ItemManager.h"
#include "engine/Log.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"
#include "player/DuanzaoManager.h"
#include "player/GameManager.h"
#include "player/PlayerFeedback.h"
#include "player/SaveManager.h"

namespace {

int ClampedProduct(int64_t a, int64_t b) {
  return static_cast<int>(std::clamp<int64_t>(a * b, INT32_MIN, INT32_MAX));
}

SlotData* Socket(EquipItem& equipItem, int slotIndex) {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(equipItem.slotDatas.size())) return nullptr;
  return &equipItem.slotDatas[static_cast<size_t>(slotIndex)];
}

}  // namespace

int GameManager::Qianghua(EquipItem& equipItem) {
  const DuanzaoManager& duanzao = DuanzaoManager::Instance();
  const int rate = duanzao.GetQianghuaRate(equipItem);
  bool guarded = false;
  if (_save && _save->setting.hujian && ItemCount(duanzao.HujianItemId()) >= 1) {
    AddItem(duanzao.HujianItemId(), -1);
    guarded = true;
  }
  const bool success = rate >= 100 || (rate >= 1 && UnityUtils::Range(1, 100) <= rate);
  if (success) {
    equipItem.qianghuaLevel += 1;
    return 1;
  }
  if (guarded || UnityUtils::Range(1, 100) > 50) return 0;
  equipItem.qianghuaLevel = std::max(0, equipItem.qianghuaLevel - 1);
  return -1;
}

void GameManager::EquipMingwen(const Role& role, EquipItem& equipItem) {
  equipItem.identifyType = IdentifyType::已鉴定;
  equipItem.identifyPassive = ItemManager::Instance().CreateIdentifyPassive(equipItem);
  equipItem.identifyRoleId = role.roleId;
  PlayerFeedback::Current().MainRefresh();
  SaveManager::Instance().Save();
}

std::optional<Passive> GameManager::Xiangqian(EquipItem& equipItem, int gemstoneItemId, int slotIndex) {
  SlotData* socket = Socket(equipItem, slotIndex);
  if (!socket) return std::nullopt;
  socket->itemId = gemstoneItemId;
  socket->passive = ItemManager::Instance().CreateSlotPassive(gemstoneItemId);
  return socket->passive;
}

void GameManager::Zaichu(EquipItem& equipItem, int slotIndex) {
  if (SlotData* socket = Socket(equipItem, slotIndex)) *socket = SlotData{};
}

void GameManager::Hecheng(int itemId, int hechengCount) {
  const auto* gem = dynamic_cast<const GemstoneItemData*>(ItemManager::Instance().GetItemData(itemId));
  if (!gem || gem->UpgradeItemId <= 0 || hechengCount <= 0) return;
  const DuanzaoData* row = DuanzaoManager::Instance().HechengData(gem->GemstoneLevel);
  if (!row) return;
  const std::string n = std::to_string(hechengCount);
  engine::Log("hecheng1:" + n);
  AddItem(itemId, -ClampedProduct(hechengCount, Param::HechengCount));
  engine::Log("hecheng2:" + n);
  AddItem(row->ItemId, -hechengCount);
  engine::Log("hecheng3:" + n);
  AddJinqian(-static_cast<int64_t>(row->Yuanbao) * hechengCount);
  engine::Log("hecheng4:" + n);
  AddItem(gem->UpgradeItemId, hechengCount);
  engine::Log("hecheng5:" + n);
}
