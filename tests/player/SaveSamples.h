#pragma once

#include <climits>
#include <memory>
#include <string>

#include "player/Save.h"

// Saved games with every kind of content, for tests and measurements.
namespace save_samples {

inline std::shared_ptr<EquipItem> Equipment(int seed, EquipType slot, bool inscribed) {
  auto piece = std::make_shared<EquipItem>();
  piece->itemId = 100 + seed;
  piece->itemLevel = static_cast<ItemLevel>(seed % 6);
  piece->itemType = ItemType::装备;
  piece->itemCount = 1;
  piece->isLocked = seed % 2 == 0;
  piece->equipType = slot;
  piece->atkType = static_cast<AtkType>(seed % 7);
  piece->level = 10 + seed;
  piece->fixValue = 1000 * seed + 7;
  piece->identifyType = inscribed ? IdentifyType::已鉴定 : IdentifyType::未鉴定;
  piece->slotDatas = {SlotData{200 + seed, Passive{PassiveType::暴击, 5 + seed}}, SlotData{0, std::nullopt},
                      SlotData{201, Passive{PassiveType::全能吸血, -seed}}};
  piece->randomPassives = {Passive{PassiveType::生命值, 50 * seed}, Passive{PassiveType::攻击间隔, -5},
                           Passive{PassiveType::生命恢复百分比, INT_MAX}};
  piece->identifyRoleId = inscribed ? 12 : 0;
  if (inscribed) piece->identifyPassive = Passive{PassiveType::攻击力百分比, 15};
  piece->qianghuaLevel = seed % 13;
  return piece;
}

inline void Gear(Role& role, int seed) {
  role.wuqi = Equipment(seed, EquipType::武器, true);
  role.fangju = Equipment(seed + 1, EquipType::防具, false);
  role.xiezi = Equipment(seed + 2, EquipType::鞋子, seed % 2 == 0);
  role.shipin1 = Equipment(seed + 3, EquipType::饰品, false);
  role.shipin2 = Equipment(seed + 4, EquipType::饰品, true);
}

inline std::shared_ptr<Role> Hero(int roleId, int seed, bool fullGear) {
  auto hero = std::make_shared<Role>();
  hero->roleId = roleId;
  hero->roleLevel = 1 + seed;
  hero->experience = 37 * seed;
  hero->liliang = seed;
  hero->tipo = 2 * seed;
  hero->shenfa = 3 * seed;
  hero->point = seed % 4;
  if (fullGear) Gear(*hero, seed);
  hero->miji1 = 300 + seed;
  hero->miji3 = -1;
  hero->miji5 = 305;
  return hero;
}

template <class T>
std::shared_ptr<T> Stack(int itemId, ItemType type, int count, bool locked) {
  auto item = std::make_shared<T>();
  item->itemId = itemId;
  item->itemLevel = static_cast<ItemLevel>(itemId % 6);
  item->itemType = type;
  item->itemCount = count;
  item->isLocked = locked;
  return item;
}

// Every list filled, worn and bagged equipment with empty and filled sockets, inscribed and
// plain pieces, Chinese text, the ends of the int range.
inline Save RichSave() {
  Save save;
  save.uniqueId = "0f8fad5b-d9cb-469f-a165-70867728950e";
  save.jinqian = 999999999;
  save.isJiasu = true;
  save.level = INT_MAX;
  save.overLevels = {1, 2, 3, 5, 4};
  save.overJianghus = {1001, INT_MIN};
  save.unlockDuihuanIds = {7, 3, 9};
  save.unlockBuildIds = {2};
  save.buduis = {std::make_shared<Budui>(Budui{21, 1, true}), std::make_shared<Budui>(Budui{22, 12, false})};
  save.builtIds = {2, 5, 6, 7};
  save.battleRoleIds = {45, 0, 12, 13, -1};
  save.buduiRoleIds = {21};
  save.importantHp = 1;
  save.importantDef = 2;
  save.importantXunlianLevel = 3;
  save.importantBuduiCount = 4;
  save.importantBuduiAtk = 5;
  save.importantBuduiHp = 6;
  save.importantBuduiDef = 7;
  save.importantBuduiAtkSpeed = INT_MIN;
  save.player = std::make_shared<Player>();
  save.player->roleId = 47;
  save.player->roleLevel = 88;
  save.player->point = 3;
  Gear(*save.player, 1);
  save.player->miji2 = 310;
  save.player->roleName = "测试侠客·乙";
  save.player->talentId = 9;
  save.roles = {Hero(12, 2, true), Hero(13, 3, false), Hero(14, 4, true)};
  save.messages = {30000002, 10020001};
  save.redMessages = {10010001};
  save.equipItems = {Equipment(7, EquipType::武器, false), Equipment(8, EquipType::饰品, true)};
  save.propItems = {Stack<PropItem>(63, ItemType::道具, 99999, false),
                    Stack<PropItem>(68, ItemType::道具, 1, true)};
  save.gemstoneItems = {Stack<GemstoneItem>(87, ItemType::宝石, 3, false)};
  save.mijiItems = {Stack<MijiItem>(310, ItemType::秘籍, 2, true)};
  save.mijiItems.front()->skillId = 4021;
  save.setting.cancelTrueBattle = true;
  save.setting.showHp = true;
  save.setting.showDamage = true;
  save.setting.sellAllGemstone = true;
  save.setting.sellAllLevel3 = true;
  save.setting.autoSellLevel0 = true;
  save.setting.autoSellLevel5 = true;
  save.setting.equipWindowSortType = EquipWindowSortType::等级优先;
  save.setting.hujian = true;
  save.adData = AdData{1700000000, 10, 5, 0, 4, true};
  return save;
}

// A long-played game: a full bag and many heroes in full gear.
inline Save LargeSave(int bagEntries, int heroes) {
  Save save = RichSave();
  save.roles.clear();
  for (int i = 0; i < heroes; ++i) save.roles.push_back(Hero(100 + i, i, true));
  save.equipItems.clear();
  save.propItems.clear();
  for (int i = 0; i < bagEntries; ++i) {
    if (i % 2 == 0) {
      save.equipItems.push_back(Equipment(i, static_cast<EquipType>(i % 4), i % 3 == 0));
    } else {
      save.propItems.push_back(Stack<PropItem>(i, ItemType::道具, i * 11, i % 5 == 0));
    }
  }
  for (int i = 0; i < 200; ++i) save.overLevels.push_back(10 + i);
  return save;
}

}  // namespace save_samples
