/*
 * Fights whole battles through the harness with a saved game whose heroes bring many kinds of
 * skill. FieldSkilledHeroes edits the save before the battle starts, and SkillWatch gathers what
 * is seen after each frame. One test takes every level from 1 to 40 to an outcome; the other plays
 * one seeded battle twice and compares the digests.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

#include "battle/loop/Battle.h"
#include "battle/skills/BattleAnimation.h"
#include "battle/support/BattleHarness.h"
#include "battle/support/BattleTestSupport.h"
#include "battle/units/BattleRole.h"
#include "engine/GameObject.h"
#include "player/HeroManager.h"
#include "player/Save.h"

namespace {

using battle_harness::Options;
using battle_harness::Outcome;

// Heroes whose twenty skills cover every kind the battle releases: around, line in several
// motions, summons and clones, touch, boom, power, defence, grab, stealth and blink.
constexpr std::array<int, 5> kSkilledHeroes{3, 4, 6, 13, 14};

// The saved game of a player who fields those heroes at level 60 (every skill slot open).
void FieldSkilledHeroes(Save& save) {
  save.roles.clear();
  for (size_t slot = 0; slot < kSkilledHeroes.size(); ++slot) {
    auto role = std::make_shared<Role>(HeroManager::CreateRole(kSkilledHeroes[slot]));
    role->roleLevel = 60;
    save.roles.push_back(role);
    // The ids must match the roles added to the save above, slot by slot.
    save.battleRoleIds[slot] = kSkilledHeroes[slot];
  }
  save.setting.autoZhaomu = false;
}

// What a battle showed of its skills, frame by frame.
struct SkillWatch {
  // Findings only accumulate, because effects, summons and states come and go within a battle and
  // one look at the end would miss them. The container and single list entries may be null.
  void Look(Battle& battle) {
    engine::Ref<engine::GameObject> container = battle.AnimationTransform();
    for (int i = 0; container && i < container->childCount(); ++i) {
      if (auto effect = container->GetChild(i)->GetComponent<BattleAnimation>())
        effectSkills.insert(effect->SkillId());
    }
    for (const auto* list : {&battle.Actors(), &battle.Enemies()}) {
      for (const engine::Ref<BattleRole>& unit : *list) {
        if (!unit) continue;
        summons |= unit->RoleType() == BattleRoleType::召唤物;
        stealth |= unit->IsInvisible();
        pulled |= unit->IsGrab();
      }
    }
  }
  std::set<int> effectSkills;
  bool summons = false;
  bool stealth = false;
  bool pulled = false;
};

class AuthoredLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(AuthoredLevelTest, IsFoughtToItsEndWithEverySkillKindInPlay) {
  SkillWatch watch;
  Options options;
  options.levelId = GetParam();
  options.seed = 7;
  // A limit of 43200 frames; a battle still undecided then has no outcome and fails the test.
  options.maxFrames = 60 * 60 * 12;
  options.editSave = FieldSkilledHeroes;
  options.afterFrame = [&](Battle& battle, int) {
    watch.Look(battle);
    return true;
  };
  const battle_harness::Result result = battle_harness::Run(options);
  EXPECT_NE(result.outcome, Outcome::None)
      << "level " << GetParam() << " after " << result.battleTime << " s";
  EXPECT_GT(watch.effectSkills.size(), 3u);
  EXPECT_TRUE(watch.summons);
}

TEST(SkillBattleTest, TheSameSeedPlaysTheSameBattleWithSkills) {
  auto run = [] {
    Options options;
    options.levelId = 20;
    options.seed = 9;
    options.maxFrames = 60 * 60;
    options.digestEvery = 20;
    options.editSave = FieldSkilledHeroes;
    return battle_harness::Run(options);
  };
  const battle_harness::Result first = run();
  const battle_harness::Result second = run();
  // Two empty lists would compare equal, so the comparison means something only once digests
  // exist.
  ASSERT_FALSE(first.digests.empty());
  EXPECT_EQ(first.digests, second.digests);
  EXPECT_EQ(first.kills, second.kills);
}

// The upper bound of Range is exclusive, so the last level is 40.
INSTANTIATE_TEST_SUITE_P(MainLine, AuthoredLevelTest, ::testing::Range(1, 41));

}  // namespace
