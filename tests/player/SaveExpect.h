#pragma once

#include <gtest/gtest.h>

#include <string>

#include "player/Save.h"

// Field-by-field comparison of saved games, so that a failure names the field.
namespace save_expect {

inline void SamePassive(const std::optional<Passive>& a, const std::optional<Passive>& b,
                        const std::string& at) {
  ASSERT_EQ(a.has_value(), b.has_value()) << at;
  if (!a) return;
  EXPECT_EQ(a->PassiveType, b->PassiveType) << at;
  EXPECT_EQ(a->Value, b->Value) << at;
}

inline void SameItem(const Item& a, const Item& b, const std::string& at) {
  EXPECT_EQ(a.itemId, b.itemId) << at;
  EXPECT_EQ(a.itemLevel, b.itemLevel) << at;
  EXPECT_EQ(a.itemType, b.itemType) << at;
  EXPECT_EQ(a.itemCount, b.itemCount) << at;
  EXPECT_EQ(a.isLocked, b.isLocked) << at;
}

inline void SameEquip(const std::shared_ptr<EquipItem>& a, const std::shared_ptr<EquipItem>& b,
                      const std::string& at) {
  ASSERT_EQ(a == nullptr, b == nullptr) << at;
  if (!a) return;
  SameItem(*a, *b, at);
  EXPECT_EQ(a->equipType, b->equipType) << at;
  EXPECT_EQ(a->atkType, b->atkType) << at;
  EXPECT_EQ(a->level, b->level) << at;
  EXPECT_EQ(a->fixValue, b->fixValue) << at;
  EXPECT_EQ(a->identifyType, b->identifyType) << at;
  ASSERT_EQ(a->slotDatas.size(), b->slotDatas.size()) << at;
  for (size_t i = 0; i < a->slotDatas.size(); ++i) {
    std::string slot = at + ".slotDatas[" + std::to_string(i) + "]";
    EXPECT_EQ(a->slotDatas[i].itemId, b->slotDatas[i].itemId) << slot;
    SamePassive(a->slotDatas[i].passive, b->slotDatas[i].passive, slot);
  }
  ASSERT_EQ(a->randomPassives.size(), b->randomPassives.size()) << at;
  for (size_t i = 0; i < a->randomPassives.size(); ++i) {
    SamePassive(a->randomPassives[i], b->randomPassives[i],
                at + ".randomPassives[" + std::to_string(i) + "]");
  }
  EXPECT_EQ(a->identifyRoleId, b->identifyRoleId) << at;
  SamePassive(a->identifyPassive, b->identifyPassive, at + ".identifyPassive");
  EXPECT_EQ(a->qianghuaLevel, b->qianghuaLevel) << at;
}

inline void SameRole(const Role& a, const Role& b, const std::string& at) {
  EXPECT_EQ(a.roleId, b.roleId) << at;
  EXPECT_EQ(a.roleLevel, b.roleLevel) << at;
  EXPECT_EQ(a.experience, b.experience) << at;
  EXPECT_EQ(a.liliang, b.liliang) << at;
  EXPECT_EQ(a.tipo, b.tipo) << at;
  EXPECT_EQ(a.shenfa, b.shenfa) << at;
  EXPECT_EQ(a.point, b.point) << at;
  SameEquip(a.wuqi, b.wuqi, at + ".wuqi");
  SameEquip(a.fangju, b.fangju, at + ".fangju");
  SameEquip(a.xiezi, b.xiezi, at + ".xiezi");
  SameEquip(a.shipin1, b.shipin1, at + ".shipin1");
  SameEquip(a.shipin2, b.shipin2, at + ".shipin2");
  EXPECT_EQ(a.miji1, b.miji1) << at;
  EXPECT_EQ(a.miji2, b.miji2) << at;
  EXPECT_EQ(a.miji3, b.miji3) << at;
  EXPECT_EQ(a.miji4, b.miji4) << at;
  EXPECT_EQ(a.miji5, b.miji5) << at;
}

template <class T, class F>
void SameList(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b,
              const std::string& at, F&& same) {
  ASSERT_EQ(a.size(), b.size()) << at;
  for (size_t i = 0; i < a.size(); ++i) {
    std::string entry = at + "[" + std::to_string(i) + "]";
    ASSERT_EQ(a[i] == nullptr, b[i] == nullptr) << entry;
    if (a[i]) same(*a[i], *b[i], entry);
  }
}

inline void SameSave(const Save& a, const Save& b) {
  EXPECT_EQ(a.uniqueId, b.uniqueId);
  EXPECT_EQ(a.jinqian, b.jinqian);
  EXPECT_EQ(a.isJiasu, b.isJiasu);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.overLevels, b.overLevels);
  EXPECT_EQ(a.overJianghus, b.overJianghus);
  EXPECT_EQ(a.unlockDuihuanIds, b.unlockDuihuanIds);
  EXPECT_EQ(a.unlockBuildIds, b.unlockBuildIds);
  SameList(a.buduis, b.buduis, "buduis", [](const Budui& x, const Budui& y, const std::string& at) {
    EXPECT_EQ(x.roleId, y.roleId) << at;
    EXPECT_EQ(x.lv, y.lv) << at;
    EXPECT_EQ(x.autoZhaomu, y.autoZhaomu) << at;
  });
  EXPECT_EQ(a.builtIds, b.builtIds);
  EXPECT_EQ(a.battleRoleIds, b.battleRoleIds);
  EXPECT_EQ(a.buduiRoleIds, b.buduiRoleIds);
  EXPECT_EQ(a.importantHp, b.importantHp);
  EXPECT_EQ(a.importantDef, b.importantDef);
  EXPECT_EQ(a.importantXunlianLevel, b.importantXunlianLevel);
  EXPECT_EQ(a.importantBuduiCount, b.importantBuduiCount);
  EXPECT_EQ(a.importantBuduiAtk, b.importantBuduiAtk);
  EXPECT_EQ(a.importantBuduiHp, b.importantBuduiHp);
  EXPECT_EQ(a.importantBuduiDef, b.importantBuduiDef);
  EXPECT_EQ(a.importantBuduiAtkSpeed, b.importantBuduiAtkSpeed);
  ASSERT_EQ(a.player == nullptr, b.player == nullptr);
  if (a.player) {
    SameRole(*a.player, *b.player, "player");
    EXPECT_EQ(a.player->roleName, b.player->roleName);
    EXPECT_EQ(a.player->talentId, b.player->talentId);
  }
  SameList(a.roles, b.roles, "roles", SameRole);
  EXPECT_EQ(a.messages, b.messages);
  EXPECT_EQ(a.redMessages, b.redMessages);
  SameList(a.equipItems, b.equipItems, "equipItems",
           [](const EquipItem& x, const EquipItem& y, const std::string& at) {
             SameEquip(std::make_shared<EquipItem>(x), std::make_shared<EquipItem>(y), at);
           });
  SameList(a.propItems, b.propItems, "propItems", SameItem);
  SameList(a.gemstoneItems, b.gemstoneItems, "gemstoneItems", SameItem);
  SameList(a.mijiItems, b.mijiItems, "mijiItems",
           [](const MijiItem& x, const MijiItem& y, const std::string& at) {
             SameItem(x, y, at);
             EXPECT_EQ(x.skillId, y.skillId) << at;
           });
  EXPECT_TRUE(a.setting == b.setting);
  EXPECT_TRUE(a.adData == b.adData);
  // The content comparison the game uses agrees.
  EXPECT_TRUE(a == b);
}

}  // namespace save_expect
