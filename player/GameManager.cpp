#include "player/GameManager.h"

#include <algorithm>

#include "data/ItemManager.h"
#include "foundation/Param.h"
#include "player/PlayerFeedback.h"
#include "player/SaveManager.h"

namespace {

int ClampToInt(int64_t value, int64_t low, int64_t high) {
  return static_cast<int>(std::clamp(value, low, high));
}

template <class T>
bool RemoveEntry(std::vector<std::shared_ptr<T>>& list, const Item* item) {
  auto found =
      std::find_if(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; });
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

template <class T>
std::shared_ptr<T> FirstStack(const std::vector<std::shared_ptr<T>>& list, int itemId) {
  for (const auto& entry : list) {
    if (entry && entry->itemId == itemId) return entry;
  }
  return nullptr;
}

template <class T>
void SortByQuality(std::vector<std::shared_ptr<T>>& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return static_cast<int>(a ? a->itemLevel : ItemLevel{}) >
           static_cast<int>(b ? b->itemLevel : ItemLevel{});
  });
}

template <class T>
void AppendItems(std::vector<std::shared_ptr<Item>>& out, const std::vector<std::shared_ptr<T>>& list) {
  out.insert(out.end(), list.begin(), list.end());
}

// Sells, from the last entry to the first, what is ticked and not locked; returns the takings.
template <class T>
int64_t SellFrom(std::vector<std::shared_ptr<T>>& list, const std::array<bool, 6>& levels) {
  int64_t sum = 0;
  for (size_t i = list.size(); i-- > 0;) {
    const auto& entry = list[i];
    if (!entry || entry->isLocked) continue;
    const int quality = static_cast<int>(entry->itemLevel);
    if (quality < 0 || quality >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(quality)])
      continue;
    sum += ItemManager::SellPrice(*entry);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return sum;
}

}  // namespace

void GameManager::Init() {
  _playerRoleIds = {{AtkType::拳掌, 45}, {AtkType::剑, 46},   {AtkType::刀, 47},  {AtkType::棍棒, 48},
                    {AtkType::暗器, 49}, {AtkType::奇门, 50}, {AtkType::医术, 51}};
  PlayerHoldings::Bind(this);
  SaveManager::Instance().SetCurrentSave([this] { return static_cast<const ::Save*>(_save.get()); });
}

void GameManager::RefreshTapIdentifier(std::string openId, std::string unionId, std::string tapName) {
  OpenId = std::move(openId);
  UnionId = std::move(unionId);
  TapName = std::move(tapName);
}

int GameManager::PlayerRoleId(AtkType atkType) const {
  auto found = _playerRoleIds.find(atkType);
  return found == _playerRoleIds.end() ? 0 : found->second;
}

void GameManager::CreateNewSave() {
  _save = SaveManager::Instance().CreateNewSave();
  SaveManager::Instance().Save();
}

void GameManager::SetSave(std::unique_ptr<::Save> save) {
  _save = std::move(save);
}

int GameManager::CurrentTimeScale() const {
  return _save && _save->isJiasu ? 2 : 1;
}

template <class T, class Create>
void GameManager::AddStack(std::vector<std::shared_ptr<T>>& list, int itemId, int count, Create create) {
  if (std::shared_ptr<T> stack = FirstStack(list, itemId)) {
    const int64_t total =
        std::min<int64_t>(static_cast<int64_t>(stack->itemCount) + count, Param::ItemMaxCount);
    if (total <= 0) {
      RemoveEntry(list, stack.get());
    } else {
      stack->itemCount = static_cast<int32_t>(total);
    }
    return;
  }
  if (count <= 0) return;
  // A new stack keeps to the cap too: a later add would cut it down to the cap anyway.
  list.push_back(std::make_shared<T>(create(itemId, std::min(count, Param::ItemMaxCount))));
}

void GameManager::AddItem(int itemId, int count) {
  if (!_save) return;
  const ItemManager& items = ItemManager::Instance();
  if (!items.HasItem(itemId)) return;
  switch (items.GetItemType(itemId)) {
    case ItemType::道具:
      AddStack(_save->propItems, itemId, count, [&](int id, int n) { return items.CreatePropItem(id, n); });
      break;
    case ItemType::秘籍:
      AddStack(_save->mijiItems, itemId, count, [&](int id, int n) { return items.CreateMijiItem(id, n); });
      break;
    case ItemType::宝石:
      AddStack(_save->gemstoneItems, itemId, count,
               [&](int id, int n) { return items.CreateGemstoneItem(id, n); });
      break;
    case ItemType::装备:
      // The count is the level of one new piece here.
      if (std::optional<EquipItem> piece = items.CreateEquipItem(itemId, count)) {
        _save->equipItems.push_back(std::make_shared<EquipItem>(std::move(*piece)));
      }
      break;
  }
}

void GameManager::AddEquipItem(std::shared_ptr<EquipItem> equipItem) {
  if (!_save || !equipItem) return;
  _save->equipItems.push_back(std::move(equipItem));
}

bool GameManager::RemoveItem(const Item* item) {
  if (!_save || !item) return false;
  return RemoveEntry(_save->equipItems, item) || RemoveEntry(_save->propItems, item) ||
         RemoveEntry(_save->gemstoneItems, item) || RemoveEntry(_save->mijiItems, item);
}

int GameManager::ItemCount(int itemId) const {
  if (!_save || itemId <= 0) return 0;
  const ItemManager& items = ItemManager::Instance();
  if (!items.HasItem(itemId)) return 0;
  std::shared_ptr<Item> stack;
  switch (items.GetItemType(itemId)) {
    case ItemType::道具:
      stack = FirstStack(_save->propItems, itemId);
      break;
    case ItemType::秘籍:
      stack = FirstStack(_save->mijiItems, itemId);
      break;
    case ItemType::宝石:
      stack = FirstStack(_save->gemstoneItems, itemId);
      break;
    case ItemType::装备:
      break;
  }
  return stack ? stack->itemCount : 0;
}

int GameManager::Jinqian() const {
  return _save ? _save->jinqian : 0;
}

std::vector<std::shared_ptr<Item>> GameManager::GetItems(ItemType itemType) const {
  std::vector<std::shared_ptr<Item>> items;
  if (!_save) return items;
  switch (itemType) {
    case ItemType::道具:
      AppendItems(items, _save->propItems);
      break;
    case ItemType::秘籍:
      AppendItems(items, _save->mijiItems);
      break;
    case ItemType::宝石:
      AppendItems(items, _save->gemstoneItems);
      break;
    case ItemType::装备:
      AppendItems(items, _save->equipItems);
      break;
  }
  return items;
}

void GameManager::AddJinqian(int64_t value) {
  if (!_save) return;
  _save->jinqian = ClampToInt(static_cast<int64_t>(_save->jinqian) + value, 0, Param::Infinity);
}

void GameManager::Zhengli() {
  if (!_save) return;
  SortByQuality(_save->equipItems);
  SortByQuality(_save->propItems);
  SortByQuality(_save->gemstoneItems);
  SortByQuality(_save->mijiItems);
  SaveManager::Instance().Save();
}

void GameManager::SellAllItems(const std::array<bool, 4>& itemTypes, const std::array<bool, 6>& levels) {
  if (!_save) return;
  auto ticked = [&](ItemType type) { return itemTypes[static_cast<size_t>(type)]; };
  int64_t sum = 0;
  if (ticked(ItemType::装备)) sum += SellFrom(_save->equipItems, levels);
  if (ticked(ItemType::道具)) sum += SellFrom(_save->propItems, levels);
  if (ticked(ItemType::宝石)) sum += SellFrom(_save->gemstoneItems, levels);
  if (ticked(ItemType::秘籍)) sum += SellFrom(_save->mijiItems, levels);
  AddJinqian(sum);
  PlayerFeedback::Current().Prompt("出售成功，银两 + " + std::to_string(sum));
}

bool GameManager::AbleEquip(const Item* selectedItem, int roleId) const {
  const auto* piece = dynamic_cast<const EquipItem*>(selectedItem);
  if (!piece || piece->identifyRoleId == 0 || IsPlayer(piece->identifyRoleId)) return true;
  return roleId == piece->identifyRoleId;
}

bool GameManager::ItemLevelIsAutoSell(ItemLevel level) const {
  if (!_save) return false;
  const Setting& s = _save->setting;
  switch (level) {
    case ItemLevel::普通:
      return s.autoSellLevel0;
    case ItemLevel::高级:
      return s.autoSellLevel1;
    case ItemLevel::稀有:
      return s.autoSellLevel2;
    case ItemLevel::珍贵:
      return s.autoSellLevel3;
    case ItemLevel::绝世:
      return s.autoSellLevel4;
    case ItemLevel::传说:
      return s.autoSellLevel5;
  }
  return false;
}
