#include <array>
#include <string>

#include "HeroesFixture.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "ui/heroes/ZhenrongWindow.h"

namespace {

const std::string kContent = "Main/Windows/ZhenrongWindow/Content/";
const std::string kGrid = kContent + "XiakeList/ScrollView/Viewport/Content/";

std::string Slot(int index) {
  return kContent + "Xiake/ZhenrongItem" + std::to_string(index);
}

using Formation = std::array<int32_t, 5>;

class ZhenrongWindowTest : public HeroesTest {
 protected:
  void SetUp() override {
    HeroesTest::SetUp();
    // Joining heroes take the first empty slots: [45, 3, 12, 0, 0].
    Hero(3);
    Hero(12);
    windows().ZhenrongWindow();
    driver_.Step();
  }
  // The cell of the grid (player first, then the heroes in joining order).
  static std::string Cell(int index) { return kGrid + "XiakeItem" + std::to_string(index); }
  int Selected() {
    int selected = 0;
    for (int i = 1; i <= 5; ++i) {
      if (driver_.IsVisible(Slot(i) + "/Border")) selected = selected == 0 ? i : -1;
    }
    return selected;
  }
  std::array<bool, 5> Pictures() {
    std::array<bool, 5> shown{};
    for (int i = 1; i <= 5; ++i)
      shown[static_cast<size_t>(i - 1)] = driver_.IsVisible(Slot(i) + "/RoleImage");
    return shown;
  }
  void Hold(const std::string& path) {
    engine::DriverResult result = driver_.Hold(path, 1.0f);
    ASSERT_TRUE(result) << path << ": " << result.message;
  }
};

TEST_F(ZhenrongWindowTest, OpensOnSlotOneWithTheFormationAndEveryHero) {
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Pictures(), (std::array<bool, 5>{true, true, true, false, false}));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(driver_.IsVisible(Cell(i)));
  EXPECT_EQ(Text(Cell(2) + "/Name/Text"), "燕南飞");
  EXPECT_EQ(Text(Cell(3) + "/Name/Text"), "沈千山");
}

TEST_F(ZhenrongWindowTest, AHeroTappedGoesIntoTheSelectedSlotMovingOrReplacing) {
  struct Case {
    const char* name;
    int slot;
    int cell;
    Formation formation;
  };
  const Case cases[] = {
      {"hero of slot 2 into slot 4 moves it", 4, 2, {45, 0, 12, 3, 0}},
      {"the same hero again changes nothing", 4, 2, {45, 0, 12, 3, 0}},
      {"hero 12 over the player replaces him", 1, 3, {12, 0, 0, 3, 0}},
      {"the player into an empty slot", 2, 1, {12, 45, 0, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Slot(c.slot));
    EXPECT_EQ(Selected(), c.slot);
    Click(Cell(c.cell));
    EXPECT_EQ(S().battleRoleIds, c.formation);
    EXPECT_EQ(SavedOnDisk()->battleRoleIds, c.formation);
    // The selection stays on the slot.
    EXPECT_EQ(Selected(), c.slot);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Pictures()[static_cast<size_t>(i)], c.formation[static_cast<size_t>(i)] > 0);
  }
}

TEST_F(ZhenrongWindowTest, ALongPressEmptiesItsSlotKeepsTheSelectionAndSaves) {
  Click(Slot(3));
  Hold(Slot(2));
  EXPECT_EQ(S().battleRoleIds, (Formation{45, 0, 12, 0, 0}));
  EXPECT_EQ(SavedOnDisk()->battleRoleIds, S().battleRoleIds);
  EXPECT_EQ(Selected(), 3);
  EXPECT_FALSE(driver_.IsVisible(Slot(2) + "/RoleImage"));

  // An empty slot stays empty, and the game is still written.
  S().jinqian = 4321;
  Hold(Slot(5));
  EXPECT_EQ(S().battleRoleIds, (Formation{45, 0, 12, 0, 0}));
  EXPECT_EQ(SavedOnDisk()->jinqian, 4321);
}

TEST_F(ZhenrongWindowTest, OnlyARolePayloadChangesTheFormation) {
  EventManager::Instance().Emit(EventText::ZhenrongWindowItemClick, 3);
  EventManager::Instance().Emit(EventText::ZhenrongWindowItemClick);
  EXPECT_EQ(S().battleRoleIds, (Formation{45, 3, 12, 0, 0}));
}

TEST_F(ZhenrongWindowTest, ReopeningSelectsSlotOneAgain) {
  Click(Slot(5));
  Click(kContent + "CloseBtn");
  EXPECT_FALSE(driver_.IsVisible("Main/Windows/ZhenrongWindow"));
  windows().ZhenrongWindow();
  driver_.Step();
  EXPECT_EQ(Selected(), 1);
}

}  // namespace
