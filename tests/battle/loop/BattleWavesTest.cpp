/*
 * Builds small levels out of spawn entries and steps the battle frame by frame to check when
 * enemies appear and when the battle ends. An entry that falls due puts its enemy in a queue, and
 * the battle moves one enemy a frame from the queue onto the field. The schedule follows battle
 * time, which stands still during a pause. The end tests set the state of the base and of the
 * waves still to come, then read the outcome after a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/loop/Battle.h"
#include "battle/support/BattleHarness.h"
#include "battle/support/BattleTestSupport.h"
#include "battle/units/BattleRole.h"
#include "foundation/Param.h"

namespace {

using battle_harness::Options;
using battle_harness::Outcome;
using battle_harness::World;
using battle_test::LevelTable;
using battle_test::Spawn;

// One frame of battle time. Time checks allow one and a half steps: one for the frame that follows
// the due time, half for float rounding.
constexpr float kStep = 1.0f / 60.0f;

// The id 1 goes into both the table and the options, so that the world plays the level built here.
Options LevelWith(const std::vector<Spawn>& spawns) {
  Options options;
  options.levelId = 1;
  options.levels = LevelTable(1, spawns);
  return options;
}

// Battle time at each frame in which an enemy came onto the field, over `frames` frames.
std::vector<float> SpawnTimes(World& world, int frames) {
  std::vector<float> times;
  // Enemies already on the field are counted first, so they are not reported as new.
  size_t seen = world.battle().Enemies().size();
  for (int i = 0; i < frames; ++i) {
    world.Frame();
    const size_t now = world.battle().Enemies().size();
    // Several arrivals in one frame would each record the same time. The count is taken from the
    // growth of the list, so no enemy may leave it while this runs.
    for (; seen < now; ++seen) times.push_back(world.battle().RunTime());
  }
  return times;
}

TEST(BattleWavesTest, AnEntryStartingAtTenSecondsSpawnsEveryIntervalOnTheFirstFrameAfterItsTime) {
  World world(LevelWith({{.second = 10, .intervalHundredths = 200, .count = 3}}));
  ASSERT_TRUE(world.ok());
  world.Begin();
  // An interval of 200 hundredths is 2 s, which gives 10, 12 and 14. Running on to 16 s would let
  // a wrong fourth spawn show up.
  const std::vector<float> times = SpawnTimes(world, 60 * 16);
  ASSERT_EQ(times.size(), 3u);
  const float expected[] = {10, 12, 14};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(times[i], expected[i] - 0.0001f);
    EXPECT_LT(times[i], expected[i] + kStep * 1.5f);
  }
  EXPECT_EQ(world.battle().EnemiesCommands()[0].Count, 0);
}

// One second runs, then two more pass in the pause. If those counted, the clock would stand at 3 s
// and the enemy due at 2 s would already be there. The 62 frames afterwards end at about 2.03 s.
TEST(BattleWavesTest, PausedTimeDoesNotCountTowardTheSchedule) {
  World world(LevelWith({{.second = 2, .count = 1}}));
  ASSERT_TRUE(world.ok());
  world.Begin();
  world.Frames(60);
  world.battle().Pause();
  world.Frames(120);
  EXPECT_NEAR(world.battle().RunTime(), 60 * kStep, 0.0001f) << "no battle time passes while paused";
  EXPECT_TRUE(world.battle().Enemies().empty());
  world.battle().Continue();
  const std::vector<float> times = SpawnTimes(world, 62);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0], 2.0f, kStep * 1.5f);
}

TEST(BattleWavesTest, EnemiesDueTogetherComeOntoTheFieldOnePerFrameAtTheTopEdge) {
  World world(LevelWith({{.second = 1}, {.second = 1}, {.second = 1}}));
  ASSERT_TRUE(world.ok());
  world.Begin();
  Battle& battle = world.battle();
  while (battle.EnemiesQueueCount() == 0 && battle.Enemies().empty()) world.Frame();
  EXPECT_EQ(battle.Enemies().size(), 1u) << "all three were due in the same frame; one was created";
  EXPECT_EQ(battle.EnemiesQueueCount(), 2u);
  world.Frame();
  EXPECT_EQ(battle.Enemies().size(), 2u);
  world.Frame();
  EXPECT_EQ(battle.Enemies().size(), 3u);
  for (const engine::Ref<BattleRole>& enemy : battle.Enemies()) {
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->Camp(), Camp::敌方);
    EXPECT_GE(enemy->Pos().x, -2.4f - 0.0001f);
    EXPECT_LE(enemy->Pos().x, 2.4f + 0.0001f);
    // For example -2.3 becomes -23, a whole number but for float error, hence the tolerance.
    const float tenths = enemy->Pos().x * 10;
    EXPECT_NEAR(tenths, std::round(tenths), 0.001f) << "a multiple of 0.1";
  }
}

// Both entries use the same role, so the boss flag alone makes the difference. Two enemies need
// two frames to come on, and they keep the order of their entries.
TEST(BattleWavesTest, ABossEntrySpawnsAHeroKindEnemyAndAnOrdinaryOneATroopKindEnemy) {
  World world(LevelWith({{.second = 0, .roleId = 52, .boss = true}, {.second = 0, .roleId = 52}}));
  ASSERT_TRUE(world.ok());
  world.Begin();
  world.Frames(3);
  Battle& battle = world.battle();
  ASSERT_EQ(battle.Enemies().size(), 2u);
  EXPECT_EQ(battle.Enemies()[0]->RoleType(), BattleRoleType::英雄);
  EXPECT_EQ(battle.Enemies()[1]->RoleType(), BattleRoleType::小兵);
}

// What the battle tick decides in one frame, for each state of base and waves.
struct EndCase {
  const char* name;
  bool baseDead;
  bool enemyLeft;
  Outcome expected;
};

class BattleEndTest : public ::testing::TestWithParam<EndCase> {};

// The case that matters is a dead base with no enemy left, where both ends would apply and the
// loss must be chosen.
TEST_P(BattleEndTest, LossIsTestedBeforeWin) {
  const EndCase& c = GetParam();
  std::vector<Spawn> spawns;
  // An enemy due at minute 9 cannot arrive within the single frame, but it still counts as to come
  // and holds back the win.
  if (c.enemyLeft) spawns.push_back({.minute = 9});
  World world(LevelWith(spawns));
  ASSERT_TRUE(world.ok());
  world.Begin();
  if (c.baseDead) world.battle().ImportentBattleRole()->AddHp(-Param::Infinity, nullptr);
  world.Frame();
  EXPECT_EQ(world.outcome(), c.expected);
  EXPECT_EQ(world.battle().IsPause(), c.expected != Outcome::None) << "a battle that ended is paused";
}

INSTANTIATE_TEST_SUITE_P(Cases, BattleEndTest,
                         ::testing::Values(EndCase{"BaseAliveNothingLeft", false, false, Outcome::Win},
                                           EndCase{"BaseDeadNothingLeft", true, false, Outcome::Loss},
                                           EndCase{"BaseDeadEnemyToCome", true, true, Outcome::Loss},
                                           EndCase{"BaseAliveEnemyToCome", false, true, Outcome::None}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BattleWavesTest, TheLastEnemyDueOnAnEmptyFieldMustSpawnAndFallBeforeTheWin) {
  World world(LevelWith({{.second = 1}}));
  ASSERT_TRUE(world.ok());
  world.Begin();
  Battle& battle = world.battle();
  // 59 frames are about 0.98 s, just short of the spawn at 1 s.
  world.Frames(59);
  EXPECT_EQ(world.outcome(), Outcome::None) << "nothing on the field, but one enemy still to come";
  while (battle.Enemies().empty()) world.Frame();
  EXPECT_EQ(world.outcome(), Outcome::None);
  battle.Enemies()[0]->AddHp(-Param::Infinity, nullptr);
  world.Frames(3);
  EXPECT_EQ(world.outcome(), Outcome::Win);
}

TEST(BattleWavesTest, ABossHaloSkillKeepsTheHighestLevelPerSkill) {
  // The shipped tables' halo skill, on two bosses at levels 2 and 3, and again at 1.
  const int halo = battle_test::FirstHaloSkillId();
  ASSERT_GT(halo, 0);
  World world(LevelWith({{.minute = 5, .roleId = 52, .boss = true, .skillId1 = halo, .skillLv1 = 2},
                         {.minute = 5, .roleId = 53, .boss = true, .skillId1 = halo, .skillLv1 = 3},
                         {.minute = 5, .roleId = 54, .boss = true, .skillId1 = halo, .skillLv1 = 1},
                         {.minute = 5, .roleId = 55, .boss = false, .skillId1 = halo, .skillLv1 = 4}}));
  ASSERT_TRUE(world.ok());
  world.Begin();
  // No frame has run and the entries are due at minute 5, so the list is built at the start and
  // not as bosses arrive. Level 3 beats the earlier 2 and is not overwritten by the later 1; the
  // level 4 belongs to an ordinary enemy and is ignored.
  const std::vector<EnemyHaloData>& halos = world.battle().EnemyHaloDatas();
  ASSERT_EQ(halos.size(), 1u);
  EXPECT_EQ(halos[0].SkillId, halo);
  EXPECT_EQ(halos[0].SkillLv, 3);
  EXPECT_EQ(halos[0].RoleId, 53);
}

}  // namespace
