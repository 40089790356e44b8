#include "data/ItemManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "data/ColorManager.h"
#include "data/EnumNames.h"
#include "data/FloatToInt.h"
#include "data/GemstoneItemData.h"
#include "data/MijiItemData.h"
#include "data/PackedCells.h"
#include "data/PassiveManager.h"
#include "data/PropItemData.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "data/TableRows.h"
#include "engine/Random.h"
#include "foundation/UnityUtils.h"

namespace {

constexpr size_t kItemCells = 5;
constexpr size_t kKindCell = 5;

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

int Quality(ItemLevel itemLevel) {
  return static_cast<int>(itemLevel);
}

// value + ceil(value × factor / divisor), the product an integer and the division in single precision.
int AddCeilShare(int value, int factor, float divisor) {
  return value + CeilToInt(static_cast<float>(static_cast<int64_t>(value) * factor) / divisor);
}

// An inclusive roll. Bounds that come out reversed (the passive ranges of levels 2 to 10 do) give the
// lower bound, the smallest value the range is meant to start at, without a draw.
int RollInclusive(int min, int max) {
  return min > max ? min : UnityUtils::Range(min, max);
}

// A roll from lo inclusive to hi exclusive; lo when the range is empty.
int RollExclusive(int lo, int hi) {
  return lo >= hi ? lo : engine::GameRandom().Range(lo, hi);
}

bool IsNegativeKind(PassiveType passiveType) {
  using enum PassiveType;
  switch (passiveType) {
    case 攻击间隔:
    case 攻击间隔百分比:
    case 减伤:
    case 拳掌攻击间隔提高:
    case 剑术攻击间隔提高:
    case 刀法攻击间隔提高:
    case 棍法攻击间隔提高:
    case 暗器攻击间隔提高:
    case 奇门攻击间隔提高:
    case 医术攻击间隔提高:
    case 减少复活时间百分比:
      return true;
    default:
      return false;
  }
}

int RandomCount(int r1, int r2, int r3, int r4, int r5) {
  if (UnityUtils::IsInRate(r5)) return 5;
  if (UnityUtils::IsInRate(r4)) return 4;
  if (UnityUtils::IsInRate(r3)) return 3;
  if (UnityUtils::IsInRate(r2)) return 2;
  if (UnityUtils::IsInRate(r1)) return 1;
  return 0;
}

int SlotCount(int r1, int r2, int r3) {
  if (UnityUtils::IsInRate(r3)) return 3;
  if (UnityUtils::IsInRate(r2)) return 2;
  if (UnityUtils::IsInRate(r1)) return 1;
  return 0;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\n";
    text += lines[i];
  }
  return text;
}

std::string WithDescription(const ItemData* data, std::string body) {
  if (!data || data->ItemDesc.empty()) return body;
  return data->ItemDesc + "\n" + body;
}

void ReadMiji(CsvReader& reader, MijiItemData& data) {
  data.SkillId = reader.Int(kKindCell);
}

void ReadGemstone(CsvReader& reader, GemstoneItemData& data) {
  std::vector<std::string_view> parts;
  if (!SplitPackedFields(reader, kKindCell, PackedCellText(reader, kKindCell), '#', 3, parts)) return;
  data.PassiveType = static_cast<PassiveType>(reader.ParseInt(parts[0], kKindCell));
  data.GemstoneLevel = reader.ParseInt(parts[1], kKindCell);
  data.UpgradeItemId = reader.ParseInt(parts[2], kKindCell);
}

void ReadEquip(CsvReader& reader, EquipItemData& data) {
  std::vector<std::string_view> parts;
  if (!SplitPackedFields(reader, kKindCell, PackedCellText(reader, kKindCell), '#', 5, parts)) return;
  data.EquipType = static_cast<EquipType>(reader.ParseInt(parts[0], kKindCell));
  data.AtkType = static_cast<AtkType>(reader.ParseInt(parts[1], kKindCell));
  data.FixValue = reader.ParseInt(parts[2], kKindCell);
  data.FixValueMax = reader.ParseInt(parts[3], kKindCell);
  if (parts[4].empty()) return;
  for (std::string_view entry : SplitParts(parts[4], '$')) {
    std::vector<std::string_view> fields;
    if (!SplitPackedFields(reader, kKindCell, entry, '&', 3, fields)) return;
    EquipFixPassive passive;
    passive.passiveType = static_cast<PassiveType>(reader.ParseInt(fields[0], kKindCell));
    passive.minValue = reader.ParseInt(fields[1], kKindCell);
    passive.maxValue = reader.ParseInt(fields[2], kKindCell);
    if (!reader.Ok()) return;
    data.RandomPassives.push_back(passive);
  }
}

// The record of a row's kind with its kind cell read; null for a kind the table does not use.
std::unique_ptr<ItemData> ReadKind(CsvReader& reader, ItemType itemType) {
  switch (itemType) {
    case ItemType::道具:
      return std::make_unique<PropItemData>();
    case ItemType::秘籍: {
      auto data = std::make_unique<MijiItemData>();
      ReadMiji(reader, *data);
      return data;
    }
    case ItemType::宝石: {
      auto data = std::make_unique<GemstoneItemData>();
      ReadGemstone(reader, *data);
      return data;
    }
    case ItemType::装备: {
      auto data = std::make_unique<EquipItemData>();
      ReadEquip(reader, *data);
      return data;
    }
  }
  return nullptr;
}

std::vector<PassiveType> PassivePool(AtkType atkType, EquipType equipType) {
  switch (equipType) {
    case EquipType::武器:
      if (atkType == AtkType::医术) return PassiveManager::WuqiRecoverPassiveTypes();
      if (UnityUtils::IsInRate(50)) return PassiveManager::WuqiNormalPassiveTypes();
      if (atkType == AtkType::暗器) return PassiveManager::WuqiYuanchengPassiveTypes();
      return PassiveManager::WuqiJinzhanPassiveTypes();
    case EquipType::防具:
      return PassiveManager::FangjuPassiveTypes();
    case EquipType::鞋子:
      return PassiveManager::XieziPassiveTypes();
    case EquipType::饰品:
      return PassiveManager::ShipinPassiveTypes();
  }
  return {};
}

// The stat a slot's main value raises; none for a type that is not a slot.
std::optional<PassiveType> MainPassiveType(EquipType equipType) {
  switch (equipType) {
    case EquipType::武器:
      return PassiveType::攻击力;
    case EquipType::防具:
      return PassiveType::防御力;
    case EquipType::鞋子:
      return PassiveType::移动速度;
    case EquipType::饰品:
      return PassiveType::生命值;
  }
  return std::nullopt;
}

// A stack of a prop, manual or gem: the id, the count, and the quality and kind its row gives.
template <class T>
T NewStack(const ItemManager& items, int itemId, int count) {
  T item;
  item.itemId = itemId;
  item.itemCount = count;
  item.itemLevel = items.GetItemLevel(itemId);
  item.itemType = items.GetItemType(itemId);
  return item;
}

}  // namespace

bool ItemManager::Init() {
  CsvReader reader("Item");
  return Load(reader);
}

bool ItemManager::InitFromText(std::string_view text) {
  CsvReader reader("Item", SplitCsv(text));
  return Load(reader);
}

bool ItemManager::Load(CsvReader& reader) {
  _tiaozhanItemId = 68;
  _jinqianIcon = "Textures/Battle/Jinqian";
  _yuanbaoIcon = "Textures/UI/Yuanbao";
  _experienceIcon = "Textures/UI/Exp";
  LoadItemSprite();
  return LoadItemDatas(reader);
}

void ItemManager::LoadItemSprite() {
  _kindIcons.clear();
  for (const char* name : {"zhangIcon", "wuqiIcon", "daoIcon", "gunIcon", "anqiIcon", "qimenIcon", "yiIcon",
                           "fangjuIcon", "xieziIcon", "shipinIcon", "mijiIcon", "baoshiIcon", "daojuIcon"}) {
    _kindIcons.emplace(name, std::string("Textures/UI/") + name);
  }
}

bool ItemManager::LoadItemDatas(CsvReader& reader) {
  std::unordered_map<int, std::unique_ptr<ItemData>> items;
  while (reader.Next()) {
    if (!RequireCells(reader, kItemCells)) break;
    int itemId = reader.Int(0);
    auto itemType = static_cast<ItemType>(reader.Int(3));
    if (!reader.Ok()) break;
    if (EnumName(itemType).empty()) continue;  // rows of other kinds are not items
    if (itemType != ItemType::道具 && !RequireCells(reader, kKindCell + 1)) break;
    if (!RequireNewId(reader, items, itemId)) break;
    std::unique_ptr<ItemData> data = ReadKind(reader, itemType);
    data->ItemId = itemId;
    data->ItemName = reader.String(1);
    data->ItemDesc = reader.String(2);
    data->ItemType = itemType;
    data->ItemLevel = static_cast<ItemLevel>(reader.Int(4));
    if (!reader.Ok()) break;
    items.emplace(itemId, std::move(data));
  }
  if (!reader.Finish()) {
    _itemDatas.clear();
    return false;
  }
  _itemDatas = std::move(items);
  return true;
}

const ItemData* ItemManager::GetItemData(int itemId) const {
  auto found = _itemDatas.find(itemId);
  return found == _itemDatas.end() ? nullptr : found->second.get();
}

ItemType ItemManager::GetItemType(int itemId) const {
  const ItemData* data = GetItemData(itemId);
  return data ? data->ItemType : ItemType::道具;
}

ItemLevel ItemManager::GetItemLevel(int itemId) const {
  const ItemData* data = GetItemData(itemId);
  return data ? data->ItemLevel : ItemLevel::普通;
}

bool ItemManager::HasItem(int itemId) const {
  return _itemDatas.contains(itemId);
}

const std::string& ItemManager::ItemName(int itemId) const {
  const ItemData* data = GetItemData(itemId);
  return data ? data->ItemName : EmptyText();
}

std::string ItemManager::ItemNameWithColor(int itemId) const {
  return ItemNameWithColor(itemId, GetItemLevel(itemId));
}

std::string ItemManager::ItemNameWithColor(int itemId, ItemLevel itemLevel) const {
  return "<color=" + std::string(ColorManager::Instance().LevelColorHtml(itemLevel)) + ">" +
         ItemName(itemId) + "</color>";
}

std::string ItemManager::ItemNameWithColor(const Item& item) const {
  std::string name = ItemNameWithColor(item.itemId, item.itemLevel);
  if (const auto* equip = dynamic_cast<const EquipItem*>(&item))
    name += QianghuaContent(equip->qianghuaLevel);
  return name;
}

std::string ItemManager::QianghuaContent(int qianghuaLevel) {
  if (qianghuaLevel <= 0) return {};
  return "<color=" + std::string(ColorManager::QianghuaColorHtml(qianghuaLevel)) + "> + " +
         std::to_string(qianghuaLevel) + "</color>";
}

int ItemManager::QianghuaValue(int value, int qianghuaLevel) {
  return AddCeilShare(value, qianghuaLevel, 10.0f);
}

const std::string& ItemManager::KindIcon(const ItemData& data) const {
  std::string_view name;
  switch (data.ItemType) {
    case ItemType::道具:
      name = "daojuIcon";
      break;
    case ItemType::秘籍:
      name = "mijiIcon";
      break;
    case ItemType::宝石:
      name = "baoshiIcon";
      break;
    case ItemType::装备: {
      const auto* equip = dynamic_cast<const EquipItemData*>(&data);
      if (!equip) return EmptyText();
      static constexpr std::string_view kWeaponIcons[] = {"zhangIcon", "wuqiIcon",  "daoIcon", "gunIcon",
                                                          "anqiIcon",  "qimenIcon", "yiIcon"};
      auto family = static_cast<int>(equip->AtkType);
      switch (equip->EquipType) {
        case EquipType::武器:
          if (family >= 0 && family < static_cast<int>(std::size(kWeaponIcons))) name = kWeaponIcons[family];
          break;
        case EquipType::防具:
          name = "fangjuIcon";
          break;
        case EquipType::鞋子:
          name = "xieziIcon";
          break;
        case EquipType::饰品:
          name = "shipinIcon";
          break;
      }
      break;
    }
  }
  auto found = _kindIcons.find(std::string(name));
  return found == _kindIcons.end() ? EmptyText() : found->second;
}

const std::string& ItemManager::ItemIcon(int itemId) const {
  const ItemData* data = GetItemData(itemId);
  return data ? KindIcon(*data) : EmptyText();
}

std::string ItemManager::ItemContent(const Item& item) const {
  const ItemData* data = GetItemData(item.itemId);
  const PassiveManager& passives = PassiveManager::Instance();
  switch (item.itemType) {
    case ItemType::道具:
      return data ? data->ItemDesc : std::string();
    case ItemType::秘籍: {
      const auto* miji = dynamic_cast<const MijiItemData*>(data);
      if (!miji || miji->SkillId <= 0) return {};
      const SkillManager& skills = SkillManager::Instance();
      const ::SkillData* skill = skills.SkillData(miji->SkillId);
      // A manual naming no known skill shows its own description only.
      if (!skill) return data->ItemDesc;
      std::string body = "[" + std::string(EnumName(skill->SkillAtkType)) + "]";
      if (skill->SkillGenderType != SkillGenderType::全部) {
        body += "[仅" + std::string(EnumName(skill->SkillGenderType)) + "性可习得]";
      }
      body += "\n记载着<color=#A62A2A>" + skills.SkillName(miji->SkillId) + "</color>的武功秘籍\n" +
              skills.SkillDesc(miji->SkillId, 1);
      return WithDescription(data, std::move(body));
    }
    case ItemType::宝石: {
      const auto* gem = dynamic_cast<const GemstoneItemData*>(data);
      if (!gem) return {};
      return WithDescription(data, "镶嵌在装备上可提升<color=#A62A2A>" +
                                       PassiveManager::GemstonePassiveName(gem->PassiveType) +
                                       "</color>属性");
    }
    case ItemType::装备: {
      const auto* equip = dynamic_cast<const EquipItem*>(&item);
      if (!equip) return {};
      std::vector<std::string> lines;
      if (std::optional<PassiveType> mainType = MainPassiveType(equip->equipType)) {
        lines.push_back(
            "<color=" + std::string(ColorManager::QianghuaColorHtml(equip->qianghuaLevel)) + ">" +
            passives.PassiveText(*mainType, QianghuaValue(equip->fixValue, equip->qianghuaLevel)) +
            "</color>");
      }
      for (const Passive& passive : equip->randomPassives) lines.push_back(passives.PassiveText(passive));
      if (equip->identifyRoleId > 0 && equip->identifyPassive) {
        lines.push_back("<color=#A6160F>" + passives.PassiveText(*equip->identifyPassive) + "(" +
                        RoleManager::Instance().RoleName(equip->identifyRoleId) + ")</color>");
      }
      for (const SlotData& slot : equip->slotDatas) {
        if (slot.itemId > 0) {
          lines.push_back("<color=#B4007E>" +
                          (slot.passive ? passives.PassiveText(*slot.passive) : std::string()) + "</color>");
        } else {
          lines.push_back("<color=#7B7878><孔槽></color>");
        }
      }
      return WithDescription(data, JoinLines(lines));
    }
  }
  return {};
}

int ItemManager::MijiToSkillId(int itemId) const {
  const auto* miji = dynamic_cast<const MijiItemData*>(GetItemData(itemId));
  return miji ? miji->SkillId : 0;
}

EquipType ItemManager::SwitchEquipTypeToEquipType(SwithchEquipType slot) {
  switch (slot) {
    case SwithchEquipType::Fangju:
      return EquipType::防具;
    case SwithchEquipType::Xiezi:
      return EquipType::鞋子;
    case SwithchEquipType::Shipin1:
    case SwithchEquipType::Shipin2:
      return EquipType::饰品;
    default:
      return EquipType::武器;
  }
}

bool ItemManager::AbleUse(int itemId, int roleId) const {
  if (roleId >= 45 && roleId <= 51) return true;
  const ::SkillData* skill = SkillManager::Instance().SkillData(MijiToSkillId(itemId));
  const ::RoleData* role = RoleManager::Instance().RoleData(roleId);
  if (!skill || !role) return false;
  if (skill->SkillAtkType != SkillAtkType::心法 &&
      static_cast<int>(skill->SkillAtkType) != static_cast<int>(role->atkType)) {
    return false;
  }
  switch (skill->SkillGenderType) {
    case SkillGenderType::全部:
      return true;
    case SkillGenderType::男:
      return role->gender == Gender::男;
    case SkillGenderType::女:
      return role->gender == Gender::女;
    case SkillGenderType::傀儡:
      return role->gender == Gender::傀儡;
  }
  return false;
}

int ItemManager::GetGemstoneLevel(int gemstoneItemId) const {
  const auto* gem = dynamic_cast<const GemstoneItemData*>(GetItemData(gemstoneItemId));
  return gem ? gem->GemstoneLevel : 1;
}

int ItemManager::GetMingwenId(ItemLevel itemLevel) {
  static constexpr int kMingwenIds[] = {29, 29, 30, 31, 30, 31};
  int quality = Quality(itemLevel);
  return quality >= 0 && quality < 6 ? kMingwenIds[quality] : 31;
}

int ItemManager::ZaichuItemId(int gemstoneLevel) {
  if (gemstoneLevel >= 1 && gemstoneLevel <= 3) return 32;
  if (gemstoneLevel >= 4 && gemstoneLevel <= 6) return 33;
  return 34;
}

int ItemManager::XunlianItemId(int roleId, int level) {
  static constexpr int kTrainingItems[] = {35, 74, 75, 76, 77, 78, 79, 80, 81};
  if (roleId == 21 || level <= 10 || level > 100) return 0;
  return kTrainingItems[(level - 11) / 10];
}

PropItem ItemManager::CreatePropItem(int itemId, int count) const {
  return NewStack<PropItem>(*this, itemId, count);
}

MijiItem ItemManager::CreateMijiItem(int itemId, int count) const {
  MijiItem item = NewStack<MijiItem>(*this, itemId, count);
  item.skillId = MijiToSkillId(itemId);
  return item;
}

GemstoneItem ItemManager::CreateGemstoneItem(int itemId, int count) const {
  return NewStack<GemstoneItem>(*this, itemId, count);
}

std::optional<EquipItem> ItemManager::CreateEquipItem(int itemId, int lv) const {
  if (!dynamic_cast<const EquipItemData*>(GetItemData(itemId))) return std::nullopt;
  return CreateEquipItem(itemId, UnityUtils::GetItemLevel(), lv);
}

std::optional<EquipItem> ItemManager::CreateEquipItem(int itemId, ItemLevel itemLevel, int level) const {
  const auto* data = dynamic_cast<const EquipItemData*>(GetItemData(itemId));
  if (!data) return std::nullopt;
  int quality = Quality(itemLevel);
  EquipItem piece;
  piece.itemId = itemId;
  piece.itemLevel = itemLevel;
  piece.itemType = data->ItemType;
  piece.itemCount = 1;
  piece.isLocked = false;
  piece.level = level;
  piece.equipType = data->EquipType;
  piece.atkType = data->AtkType;
  piece.identifyType = IdentifyType::未鉴定;
  piece.qianghuaLevel = 0;
  piece.fixValue = GetFixValue(itemLevel, level, data->EquipType, data->FixValue, data->FixValueMax);
  for (const EquipFixPassive& fixed : data->RandomPassives) {
    int rolled = RollInclusive(fixed.minValue, fixed.maxValue);
    piece.randomPassives.push_back(Passive{fixed.passiveType, AddCeilShare(rolled, quality, 5.0f)});
  }
  int randomCount = CreateRandomCount(itemLevel);
  for (int i = 0; i < randomCount; ++i) {
    if (std::optional<Passive> passive = CreateRandomPassive(piece.atkType, piece.equipType, level, 100)) {
      piece.randomPassives.push_back(*passive);
    }
  }
  piece.slotDatas.resize(static_cast<size_t>(CreateSlotCount(itemLevel)));
  return piece;
}

std::unique_ptr<Item> ItemManager::CreateItem(int itemId, int count) const {
  const ItemData* data = GetItemData(itemId);
  if (!data) return nullptr;
  switch (data->ItemType) {
    case ItemType::道具:
      return std::make_unique<PropItem>(CreatePropItem(itemId, count));
    case ItemType::秘籍:
      return std::make_unique<MijiItem>(CreateMijiItem(itemId, count));
    case ItemType::宝石:
      return std::make_unique<GemstoneItem>(CreateGemstoneItem(itemId, count));
    case ItemType::装备:
      if (std::optional<EquipItem> piece = CreateEquipItem(itemId, count)) {
        return std::make_unique<EquipItem>(std::move(*piece));
      }
      return nullptr;
  }
  return nullptr;
}

std::optional<Passive> ItemManager::CreateIdentifyPassive(const EquipItem& equipItem) const {
  int level = CeilToInt(static_cast<float>(equipItem.level) / 10.0f) * 10;
  return CreateRandomPassive(equipItem.atkType, equipItem.equipType, level, 120);
}

std::optional<Passive> ItemManager::CreateSlotPassive(int gemstoneItemId) const {
  const auto* gem = dynamic_cast<const GemstoneItemData*>(GetItemData(gemstoneItemId));
  if (!gem) return std::nullopt;
  return Passive{gem->PassiveType,
                 PassiveManager::Instance().CreatePassiveValue(gem->PassiveType, gem->GemstoneLevel)};
}

int ItemManager::SellPrice(const Item& item) {
  if (EnumName(item.itemType).empty()) return 0;
  int64_t price =
      static_cast<int64_t>(item.itemCount) * (static_cast<int64_t>(Quality(item.itemLevel)) + 1) * 5;
  if (item.itemType == ItemType::宝石) price *= 2;
  return static_cast<int>(std::clamp<int64_t>(price, INT_MIN, INT_MAX));
}

ItemManager::ValueRange ItemManager::GetEqupoValueRange(EquipType equipType, int level) {
  int steps = CeilToInt(static_cast<float>(level) / 5.0f);
  ValueRange range;
  switch (equipType) {
    case EquipType::武器:
      range.max = steps * 10;
      range.min = range.max - 10;
      if (range.min <= 0) range.min = 5;
      break;
    case EquipType::防具:
      range.max = steps * 5;
      range.min = range.max - 5;
      if (range.min <= 1) range.min = 1;
      break;
    case EquipType::鞋子:
      range.min = CeilToInt(static_cast<float>(level) / 25.0f) * 5;
      range.max = range.min + 5;
      break;
    case EquipType::饰品:
      range.max = steps * 16;
      range.min = range.max - 16;
      if (range.min <= 1) range.min = 1;
      break;
  }
  return range;
}

int ItemManager::GetFixValue(ItemLevel itemLevel, int level, EquipType equipType, int min, int max) {
  if (min == 0 && max == 0) {
    ValueRange range = GetEqupoValueRange(equipType, level);
    min = range.min;
    max = range.max;
  }
  int quality = Quality(itemLevel);
  auto spread = static_cast<float>(max - min);
  auto floor = static_cast<float>(min);
  int lo = CeilToInt(std::clamp(static_cast<float>(quality - 1) / 5.0f, 0.0f, 1.0f) * spread + floor);
  int hi = CeilToInt(std::clamp(static_cast<float>(quality) / 5.0f, 0.0f, 1.0f) * spread + floor);
  return AddCeilShare(RollExclusive(lo, hi), quality - 1, 10.0f);
}

int ItemManager::CreateRandomCount(ItemLevel itemLevel) {
  switch (Quality(itemLevel)) {
    case 1:
      return RandomCount(100, 0, 0, 0, 0);
    case 2:
      return RandomCount(100, 50, 0, 0, 0);
    case 3:
      return RandomCount(100, 100, 50, 0, 0);
    case 4:
      return RandomCount(100, 100, 100, 50, 0);
    case 5:
      return RandomCount(100, 100, 100, 100, 50);
    default:
      return 0;
  }
}

int ItemManager::CreateSlotCount(ItemLevel itemLevel) {
  switch (Quality(itemLevel)) {
    case 0:
      return SlotCount(40, 10, 5);
    case 1:
      return SlotCount(60, 20, 10);
    case 2:
      return SlotCount(80, 40, 20);
    case 3:
      return SlotCount(100, 60, 40);
    case 4:
      return SlotCount(100, 100, 80);
    case 5:
      return SlotCount(100, 100, 100);
    default:
      return 0;
  }
}

std::optional<Passive> ItemManager::CreateRandomPassive(AtkType atkType, EquipType equipType, int level,
                                                        int pre) {
  std::vector<PassiveType> pool = PassivePool(atkType, equipType);
  if (pool.empty()) return std::nullopt;
  if (equipType == EquipType::饰品) pre /= 2;
  PassiveType passiveType =
      pool[static_cast<size_t>(engine::GameRandom().Range(0, static_cast<int>(pool.size())))];
  return Passive{passiveType, CreatePassiveValue(passiveType, level, pre)};
}

int ItemManager::CreatePassiveValue(PassiveType passiveType, int level, int pre) {
  std::array<int, 2> range = PassiveManager::Instance().GetPassiveRange(passiveType, level);
  int rolled = RollInclusive(range[0], range[1]);
  int value = CeilToInt(static_cast<float>(static_cast<int64_t>(pre) * rolled) / 100.0f);
  return IsNegativeKind(passiveType) ? -value : value;
}
