#include <gtest/gtest.h>

#include <set>

#include "player/SaveCatalogue.h"
#include "tests/player/SaveSamples.h"

namespace {

// Tables that know every id of the sample game except the ones a test takes out.
struct Tables {
  std::set<int> unknownRoles;
  std::set<int> unknownItems;

  SaveCatalogue Catalogue() const {
    return SaveCatalogue{[this](int roleId) { return !unknownRoles.contains(roleId); },
                         [this](int itemId) { return !unknownItems.contains(itemId); }};
  }
};

TEST(SaveCatalogue, KeepsEverythingTheTablesKnow) {
  Save save = save_samples::RichSave();
  Tables tables;
  EXPECT_EQ(DropUnknownEntries(save, tables.Catalogue()), 0);
  EXPECT_TRUE(save == save_samples::RichSave());
}

TEST(SaveCatalogue, WithoutTablesNothingIsChecked) {
  Save save = save_samples::RichSave();
  EXPECT_EQ(DropUnknownEntries(save, SaveCatalogue{}), 0);
  EXPECT_TRUE(save == save_samples::RichSave());
}

TEST(SaveCatalogue, DropsWhatNamesAnUnknownRole) {
  Save save = save_samples::RichSave();
  Tables tables{{13, 22}, {}};
  EXPECT_EQ(DropUnknownEntries(save, tables.Catalogue()), 3);
  ASSERT_EQ(save.roles.size(), 2u);
  EXPECT_EQ(save.roles[0]->roleId, 12);
  EXPECT_EQ(save.roles[1]->roleId, 14);
  ASSERT_EQ(save.buduis.size(), 1u);
  EXPECT_EQ(save.buduis[0]->roleId, 21);
  EXPECT_EQ(save.battleRoleIds, (std::array<int32_t, 5>{45, 0, 12, 0, -1}));
}

TEST(SaveCatalogue, DropsWhatNamesAnUnknownItem) {
  Save save = save_samples::RichSave();
  // 63: a prop stack; 101: the player's weapon; 310: a manual in the bag and in a slot;
  // 201: a socketed gem on every piece.
  Tables tables{{}, {63, 101, 310, 201}};
  DropUnknownEntries(save, tables.Catalogue());
  ASSERT_EQ(save.propItems.size(), 1u);
  EXPECT_EQ(save.propItems[0]->itemId, 68);
  EXPECT_TRUE(save.mijiItems.empty());
  EXPECT_EQ(save.player->wuqi, nullptr);
  EXPECT_NE(save.player->fangju, nullptr);
  EXPECT_EQ(save.player->miji2, 0);
  for (const auto& piece : save.equipItems) {
    ASSERT_EQ(piece->slotDatas.size(), 3u) << "sockets stay, emptied";
    EXPECT_EQ(piece->slotDatas[2].itemId, 0);
    EXPECT_FALSE(piece->slotDatas[2].passive);
    EXPECT_NE(piece->slotDatas[0].itemId, 0);
  }
  ASSERT_NE(save.roles[0]->wuqi, nullptr);
  EXPECT_EQ(save.roles[0]->wuqi->slotDatas[2], SlotData{});
}

}  // namespace
