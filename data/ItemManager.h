#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/EquipItem.h"
#include "data/EquipItemData.h"
#include "data/GameEnums.h"
#include "data/GemstoneItem.h"
#include "data/Item.h"
#include "data/ItemData.h"
#include "data/MijiItem.h"
#include "data/Passive.h"
#include "data/PropItem.h"
#include "data/SwithchEquipType.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The Item table, the bag entries made from it (equipment rolled piece by piece) and the item
// queries of the screens. Pictures are resource paths; the empty text means no picture.
class ItemManager : public Singleton<ItemManager> {
 public:
  // Loads "Datas/Item"; false (and logged) on a malformed row, which leaves the catalogue empty.
  bool Init();
  // The same from table text (header line first).
  bool InitFromText(std::string_view text);

  int TiaozhanItemId() const { return _tiaozhanItemId; }
  const std::string& JinqianIcon() const { return _jinqianIcon; }
  const std::string& YuanbaoIcon() const { return _yuanbaoIcon; }
  const std::string& ExperienceIcon() const { return _experienceIcon; }

  // Null for an unknown id.
  const ItemData* GetItemData(int itemId) const;
  // 道具 and 普通 for an unknown id.
  ItemType GetItemType(int itemId) const;
  ItemLevel GetItemLevel(int itemId) const;
  bool HasItem(int itemId) const;
  const std::string& ItemName(int itemId) const;
  std::string ItemNameWithColor(int itemId) const;
  std::string ItemNameWithColor(int itemId, ItemLevel itemLevel) const;
  // In the item's own quality; equipment adds its strengthening level.
  std::string ItemNameWithColor(const Item& item) const;
  static std::string QianghuaContent(int qianghuaLevel);
  // A main value after strengthening.
  static int QianghuaValue(int value, int qianghuaLevel);
  const std::string& ItemIcon(int itemId) const;
  std::string ItemContent(const Item& item) const;
  int MijiToSkillId(int itemId) const;
  static EquipType SwitchEquipTypeToEquipType(SwithchEquipType slot);
  // Whether a role may learn a manual.
  bool AbleUse(int itemId, int roleId) const;
  // 1 for an id that is not a gem.
  int GetGemstoneLevel(int gemstoneItemId) const;

  // Fixed material ids.
  static int GetMingwenId(ItemLevel itemLevel);
  static int ZaichuItemId(int gemstoneLevel);
  static int XunlianItemId(int roleId, int level);

  PropItem CreatePropItem(int itemId, int count) const;
  MijiItem CreateMijiItem(int itemId, int count) const;
  GemstoneItem CreateGemstoneItem(int itemId, int count) const;
  // Equipment of rolled quality; none for an id that is not equipment.
  std::optional<EquipItem> CreateEquipItem(int itemId, int lv) const;
  std::optional<EquipItem> CreateEquipItem(int itemId, ItemLevel itemLevel, int level) const;
  // A stack of count by the record's kind, or one piece of equipment of level count; null for an
  // unknown id.
  std::unique_ptr<Item> CreateItem(int itemId, int count) const;
  // An inscription passive for the piece.
  std::optional<Passive> CreateIdentifyPassive(const EquipItem& equipItem) const;
  // What a socketed gem gives; none when the id is not a gem.
  std::optional<Passive> CreateSlotPassive(int gemstoneItemId) const;
  static int SellPrice(const Item& item);

  // The steps of equipment generation, open to tests.
  struct ValueRange {
    int min = 0;
    int max = 0;
  };
  static ValueRange GetEqupoValueRange(EquipType equipType, int level);
  static int GetFixValue(ItemLevel itemLevel, int level, EquipType equipType, int min, int max);
  static int CreateRandomCount(ItemLevel itemLevel);
  static int CreateSlotCount(ItemLevel itemLevel);
  static std::optional<Passive> CreateRandomPassive(AtkType atkType, EquipType equipType, int level, int pre);
  static int CreatePassiveValue(PassiveType passiveType, int level, int pre);

 private:
  bool Load(CsvReader& reader);
  bool LoadItemDatas(CsvReader& reader);
  void LoadItemSprite();
  const std::string& KindIcon(const ItemData& data) const;

  int _tiaozhanItemId = 68;
  std::string _jinqianIcon;
  std::string _yuanbaoIcon;
  std::string _experienceIcon;
  // By picture name ("daojuIcon").
  std::unordered_map<std::string, std::string> _kindIcons;
  std::unordered_map<int, std::unique_ptr<ItemData>> _itemDatas;
};
