// Random saved games of every shape the game can hold, written and read back.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "platform/NrbfReader.h"
#include "platform/NrbfWriter.h"
#include "player/SaveCodec.h"

namespace {

// Draws the content of one game. Enumerations are as often a value outside their members as one
// of them: the tables may hold such values and the game writes whatever it holds.
class GameDrawer {
 public:
  explicit GameDrawer(uint64_t seed) : random_(seed) {}

  Save Game() {
    Save save;
    save.uniqueId = Text();
    save.jinqian = Int();
    save.isJiasu = Flag();
    save.level = Int();
    save.overLevels = Ints();
    save.overJianghus = Ints();
    save.unlockDuihuanIds = Ints();
    save.unlockBuildIds = Ints();
    for (int i = Count(6); i > 0; --i)
      save.buduis.push_back(std::make_shared<Budui>(Budui{Int(), Int(), Flag()}));
    save.builtIds = Ints();
    for (int32_t& slot : save.battleRoleIds) slot = Int();
    save.buduiRoleIds = Ints();
    for (int32_t* level : {&save.importantHp, &save.importantDef, &save.importantXunlianLevel,
                           &save.importantBuduiCount, &save.importantBuduiAtk, &save.importantBuduiHp,
                           &save.importantBuduiDef, &save.importantBuduiAtkSpeed}) {
      *level = Int();
    }
    save.player = std::make_shared<Player>();
    Hero(*save.player);
    save.player->roleName = Text();
    save.player->talentId = Int();
    for (int i = Count(6); i > 0; --i) {
      auto hero = std::make_shared<Role>();
      Hero(*hero);
      save.roles.push_back(hero);
    }
    save.messages = Ints();
    save.redMessages = Ints();
    for (int i = Count(8); i > 0; --i) save.equipItems.push_back(Piece());
    Stacks(save.propItems);
    Stacks(save.gemstoneItems);
    Stacks(save.mijiItems);
    for (auto& manual : save.mijiItems) manual->skillId = Int();
    Settings(save.setting);
    save.adData = AdData{Int(), Int(), Int(), Int(), Int(), Flag()};
    // Now and then a worn piece is also in the bag: one entry in two places.
    if (!save.equipItems.empty() && random_.Range(0, 4) == 0) save.player->wuqi = save.equipItems.front();
    return save;
  }

 private:
  bool Flag() { return random_.Range(0, 2) == 1; }
  int Count(int most) { return random_.Range(0, most + 1); }

  // Small values, the ends of the range and anything in between.
  int32_t Int() {
    switch (random_.Range(0, 4)) {
      case 0:
        return random_.Range(-3, 100);
      case 1:
        return random_.Range(0, 2) == 0 ? INT32_MIN : INT32_MAX;
      default:
        return static_cast<int32_t>((static_cast<uint32_t>(random_.Range(0, 1 << 16)) << 16) |
                                    static_cast<uint32_t>(random_.Range(0, 1 << 16)));
    }
  }

  std::vector<int32_t> Ints() {
    std::vector<int32_t> values(static_cast<size_t>(Count(12)));
    for (int32_t& value : values) value = Int();
    return values;
  }

  template <class E>
  E Enum(int members) {
    return static_cast<E>(random_.Range(0, 2) == 0 ? random_.Range(0, members) : Int());
  }

  std::string Text() {
    static const char* const pieces[] = {"a", "Z", "0", " ", "测", "侠客", "·", "乙", "\n", "é"};
    std::string text;
    for (int i = Count(12); i > 0; --i) text += pieces[random_.Range(0, 10)];
    return text;
  }

  Passive Effect() { return Passive{Enum<PassiveType>(kPassiveTypeCount), Int()}; }

  std::shared_ptr<EquipItem> Piece() {
    auto piece = std::make_shared<EquipItem>();
    Entry(*piece);
    piece->equipType = Enum<EquipType>(4);
    piece->atkType = Enum<AtkType>(7);
    piece->level = Int();
    piece->fixValue = Int();
    piece->identifyType = Enum<IdentifyType>(2);
    for (int i = Count(4); i > 0; --i) {
      SlotData slot{Int(), std::nullopt};
      if (Flag()) slot.passive = Effect();
      piece->slotDatas.push_back(slot);
    }
    for (int i = Count(4); i > 0; --i) piece->randomPassives.push_back(Effect());
    piece->identifyRoleId = Int();
    if (Flag()) piece->identifyPassive = Effect();
    piece->qianghuaLevel = Int();
    return piece;
  }

  void Entry(Item& item) {
    item.itemId = Int();
    item.itemLevel = Enum<ItemLevel>(6);
    item.itemType = Enum<ItemType>(4);
    item.itemCount = Int();
    item.isLocked = Flag();
  }

  template <class T>
  void Stacks(std::vector<std::shared_ptr<T>>& list) {
    for (int i = Count(8); i > 0; --i) {
      auto stack = std::make_shared<T>();
      Entry(*stack);
      list.push_back(stack);
    }
  }

  void Hero(Role& role) {
    for (int32_t* value :
         {&role.roleId, &role.roleLevel, &role.experience, &role.liliang, &role.tipo, &role.shenfa,
          &role.point, &role.miji1, &role.miji2, &role.miji3, &role.miji4, &role.miji5}) {
      *value = Int();
    }
    for (auto* slot : {&role.wuqi, &role.fangju, &role.xiezi, &role.shipin1, &role.shipin2}) {
      if (Flag()) *slot = Piece();
    }
  }

  void Settings(Setting& s) {
    for (bool* flag :
         {&s.cancelTrueBattle, &s.autoLevelUp,    &s.showHp,          &s.showSkill,      &s.showDamage,
          &s.autoZhaomu,       &s.sellAllProp,    &s.sellAllGemstone, &s.sellAllMiji,    &s.sellAllEquip,
          &s.sellAllLevel0,    &s.sellAllLevel1,  &s.sellAllLevel2,   &s.sellAllLevel3,  &s.sellAllLevel4,
          &s.sellAllLevel5,    &s.autoSellLevel0, &s.autoSellLevel1,  &s.autoSellLevel2, &s.autoSellLevel3,
          &s.autoSellLevel4,   &s.autoSellLevel5, &s.hujian}) {
      *flag = Flag();
    }
    s.equipWindowSortType = Enum<EquipWindowSortType>(3);
  }

  engine::Random random_;
};

// How many of the drawn values lie outside their enumeration's members.
int ValuesOutsideTheirMembers(const Save& game) {
  auto outside = [](auto value, int32_t members) {
    const auto number = static_cast<int32_t>(value);
    return number < 0 || number >= members ? 1 : 0;
  };
  int count = outside(game.setting.equipWindowSortType, 3);
  for (const auto& piece : game.equipItems) {
    count += outside(piece->itemLevel, 6) + outside(piece->itemType, 4) + outside(piece->equipType, 4) +
             outside(piece->atkType, 7) + outside(piece->identifyType, 2);
    for (const Passive& effect : piece->randomPassives)
      count += outside(effect.PassiveType, kPassiveTypeCount);
  }
  return count;
}

TEST(SaveRandomGames, EveryGameTheGameCanHoldIsReadBackEqual) {
  int outside = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    const Save game = GameDrawer(seed).Game();
    outside += ValuesOutsideTheirMembers(game);
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = EncodeSave(game, &error);
    ASSERT_TRUE(bytes) << "seed " << seed << ": " << error;
    SaveDecode decoded = DecodeSave(*bytes);
    ASSERT_TRUE(decoded.save) << "seed " << seed << ": " << decoded.error;
    EXPECT_TRUE(*decoded.save == game) << "seed " << seed;
    EXPECT_EQ(EncodeSave(*decoded.save), bytes) << "seed " << seed << ": written again, the same bytes";
    // The game's own walk and the one over any record graph lay the file out alike.
    platform::nrbf::ReadResult graph = platform::nrbf::Read(*bytes);
    ASSERT_TRUE(graph.ok()) << "seed " << seed << ": " << graph.error;
    EXPECT_EQ(platform::nrbf::Write(*graph.graph), bytes) << "seed " << seed;
    if (game.player->wuqi && !game.equipItems.empty() && game.player->wuqi == game.equipItems.front()) {
      EXPECT_EQ(decoded.save->player->wuqi, decoded.save->equipItems.front()) << "seed " << seed;
    }
  }
  EXPECT_GT(outside, 100) << "the draws must reach values outside the members";
}

}  // namespace
