#include <optional>

#include "GoldenFixture.h"
#include "data/TalentManager.h"
#include "engine/Random.h"
#include "player/DuanzaoManager.h"

namespace {

// The hero-side windows of the returning player's game, with a hero in the formation, a troop,
// a few pieces, manuals and gems in the bag.
class HeroesGoldenTest : public ScreenGoldenTest {
 protected:
  void SetUp() override {
    ScreenGoldenTest::SetUp();
    ASSERT_TRUE(TalentManager::Instance().Init());
    DuanzaoManager::Instance().Init();
    // The pieces are rolled from a seed of their own, so the pictures hold in any test order.
    scopedRandom_.emplace(random_);
    S().player->talentId = 3;
    Game().GetRole(3)->roleLevel = 12;
    Game().AddBudui(22);
    for (int itemId : {101, 111, 171, 191}) Piece(itemId, 5);
    Stack(401, 2);
    Stack(301, 4);
    Stack(63, 4);
    Stack(67, 1);
  }
  void TearDown() override {
    scopedRandom_.reset();
    ScreenGoldenTest::TearDown();
  }

  engine::Random random_{2024};
  std::optional<engine::ScopedRandomOverride> scopedRandom_;
};

TEST_F(HeroesGoldenTest, XiakeWindow) {
  windows().ShowMain();
  windows().XiakeWindow();
  ExpectLooksAsKept("XiakeWindow");
}

TEST_F(HeroesGoldenTest, ZhenrongWindow) {
  windows().ShowMain();
  windows().ZhenrongWindow();
  ExpectLooksAsKept("ZhenrongWindow");
}

TEST_F(HeroesGoldenTest, XunlianWindow) {
  windows().ShowMain();
  windows().XunlianWindow();
  ExpectLooksAsKept("XunlianWindow");
}

TEST_F(HeroesGoldenTest, XunlianLevelUpWindow) {
  windows().ShowMain();
  windows().XunlianWindow();
  driver_.Step();
  ASSERT_TRUE(driver_.Click("Main/Windows/XunlianWindow/Content/Content/XunlianItem1"));
  ExpectLooksAsKept("XunlianLevelUpWindow");
}

TEST_F(HeroesGoldenTest, EquipListWindow) {
  windows().ShowMain();
  windows().EquipListWindow();
  ExpectLooksAsKept("EquipListWindow");
}

TEST_F(HeroesGoldenTest, EquipWindow) {
  windows().ShowMain();
  windows().EquipWindow(S().player);
  driver_.Step();
  ASSERT_TRUE(driver_.Click("Main/Windows/EquipWindow/Content/ItemList/Content/ItemItem1"));
  ExpectLooksAsKept("EquipWindow");
}

TEST_F(HeroesGoldenTest, DuanzaoWindow) {
  windows().ShowMain();
  windows().DuanzaoWindow();
  driver_.Step();
  ASSERT_TRUE(driver_.Click("Main/Windows/DuanzaoWindow/Content/ItemList/Content/ItemItem1"));
  ExpectLooksAsKept("DuanzaoWindow");
}

TEST_F(HeroesGoldenTest, ZaichuWindow) {
  auto piece = std::static_pointer_cast<EquipItem>(Game().GetItems(ItemType::装备)[2]);
  piece->slotDatas = {SlotData{301, Passive{PassiveType::攻击力, 5}}, SlotData{}};
  windows().ShowMain();
  windows().DuanzaoWindow();
  driver_.Step();
  ASSERT_TRUE(driver_.Click("Main/Windows/DuanzaoWindow/Content/Main/BtnBox/XianqianBtn"));
  ASSERT_TRUE(driver_.Click("Main/Windows/DuanzaoWindow/Content/ItemList/Content/ItemItem3"));
  ASSERT_TRUE(
      driver_.Click("Main/Windows/DuanzaoWindow/Content/ItemBox/XiangqianDialog/Content/SlotItem1/Btn"));
  ExpectLooksAsKept("ZaichuWindow");
}

}  // namespace
