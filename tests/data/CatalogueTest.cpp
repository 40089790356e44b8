#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "DataTestSupport.h"
#include "data/AnimationManager.h"
#include "data/ColorManager.h"
#include "data/MenpaiManager.h"
#include "data/SkillManager.h"
#include "data/TalentManager.h"
#include "data/ThrowManager.h"
#include "engine/ClipPlayer.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "support/ScratchDir.h"

namespace {

// --- Sects ---

TEST(MenpaiManager, NamesAndTheSectless) {
  MenpaiManager menpais;
  ASSERT_TRUE(menpais.InitFromText(Table({"1,少林派", "31,野兽"})));
  EXPECT_EQ(menpais.MenpaiName(1), "少林派");
  EXPECT_EQ(menpais.MenpaiName(31), "野兽");
  EXPECT_EQ(menpais.MenpaiName(0), "无门派");
  EXPECT_EQ(menpais.MenpaiName(-4), "无门派");
}

struct BadRow {
  std::string table;
  std::vector<std::string> rows;
  std::string where;
};

bool LoadInto(const std::string& table, const std::string& text) {
  if (table == "Menpai") return MenpaiManager().InitFromText(text);
  if (table == "Talent") return TalentManager().InitFromText(text);
  if (table == "Throw") return ThrowManager().InitFromText(text);
  return AnimationManager().InitFromText(text);
}

TEST(SmallTables, MalformedRowsStopLoading) {
  const BadRow cases[] = {
      {"Menpai", {"1,a", "x,b"}, "table Menpai, line 3, cell 0: \"x\" is not an integer"},
      {"Menpai", {"1,a", "1,b"}, "table Menpai, line 3, cell 0: repeated id 1"},
      {"Talent", {"1,a,b,1,5"}, "table Talent, line 2: the row has 5 cells, the table needs 6"},
      {"Talent", {"1,a,b,yes,5,0"}, "table Talent, line 2, cell 3"},
      {"Throw", {"1,箭矢,8.5"}, "table Throw, line 2, cell 2"},
      {"Throw", {"1,箭矢"}, "table Throw, line 2: the row has 2 cells"},
      {"Animation",
       {"3,ZhiLiao,effect,60", "4,JianShe,effect"},
       "table Animation, line 3: the row has 3 cells"},
      {"Animation",
       {"3,ZhiLiao,effect,60", "3,JianShe,effect,60"},
       "table Animation, line 3, cell 0: repeated id 3"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(LoadInto(c.table, Table(c.rows))) << c.where;
    EXPECT_NE(log.Joined().find(c.where), std::string::npos) << log.Joined();
  }
}

// --- Talents ---

class TalentTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        SkillManager::Instance().InitFromText(Table({"201,神力,icon,7,0,0#0,3,力量大增#二#三#四,34$10###",
                                                     "202,铁骨,icon,7,0,0#0,3,#二#三#四,35$10###"})));
    ASSERT_TRUE(talents_.InitFromText(Table({
        "1,天生神力,生来力大无穷。,1,201,0",
        "2,铜皮铁骨,,0,201,0",
        "3,隐藏,只有描述。,1,201,1",
        "4,空,,1,201,1",
        "5,无技能,无此技能。,1,999,0",
        "6,空技能文本,有描述。,1,202,0",
    })));
  }
  void TearDown() override { SkillManager::Instance().InitFromText(Table({})); }

  TalentManager talents_;
};

TEST_F(TalentTable, RowToRecord) {
  const TalentData* talent = talents_.TalentData(1);
  ASSERT_NE(talent, nullptr);
  EXPECT_EQ(talent->TalentName, "天生神力");
  EXPECT_EQ(talent->TalentDesc, "生来力大无穷。");
  EXPECT_TRUE(talent->AbleChoose);
  EXPECT_EQ(talent->SkillId, 201);
  EXPECT_FALSE(talent->HideAttrDesc);
  EXPECT_TRUE(talents_.TalentData(3)->HideAttrDesc);
  EXPECT_EQ(talents_.TalentName(2), "铜皮铁骨");
  EXPECT_EQ(talents_.TalentSkillId(2), 201);
}

TEST_F(TalentTable, UnknownIdsAnswerEmpty) {
  EXPECT_EQ(talents_.TalentData(99), nullptr);
  EXPECT_EQ(talents_.TalentName(99), "");
  EXPECT_EQ(talents_.TalentSkillId(99), 0);
  EXPECT_EQ(talents_.TalentDesc(99), "");
}

TEST_F(TalentTable, Descriptions) {
  EXPECT_EQ(talents_.TalentDesc(1), "生来力大无穷。\n力量大增");
  EXPECT_EQ(talents_.TalentDesc(2), "力量大增");
  EXPECT_EQ(talents_.TalentDesc(3), "只有描述。");
  EXPECT_EQ(talents_.TalentDesc(4), "");
  // A skill that is not in the Skill table adds nothing.
  EXPECT_EQ(talents_.TalentDesc(5), "无此技能。");
  // The skill's text is added even when it is empty, on a line of its own.
  EXPECT_EQ(talents_.TalentDesc(6), "有描述。\n");
}

TEST_F(TalentTable, RandomTalentDrawsFromTheChoosableInTableOrder) {
  engine::ScriptedRandom random;
  engine::ScopedRandomOverride use(random);
  // Choosable: 1, 3, 4, 5, 6.
  random.PushInt(0);
  EXPECT_EQ(talents_.GetRandomTalentId(), 1);
  random.PushInt(4);
  EXPECT_EQ(talents_.GetRandomTalentId(), 6);
  const int ignore[] = {1, 4};
  random.PushInt(0);
  EXPECT_EQ(talents_.GetRandomTalentId(ignore), 3);
  random.PushInt(2);
  EXPECT_EQ(talents_.GetRandomTalentId(ignore), 6);
}

TEST_F(TalentTable, RandomTalentNeverRepeatsTheIgnoredOne) {
  const int ignore[] = {3};
  for (int i = 0; i < 200; ++i) {
    int id = talents_.GetRandomTalentId(ignore);
    EXPECT_NE(id, 3);
    EXPECT_NE(id, 2);  // not choosable
    EXPECT_TRUE(id == 1 || id == 4 || id == 5 || id == 6) << id;
  }
}

TEST_F(TalentTable, RandomTalentWithNoCandidateIsZero) {
  const int everyone[] = {1, 3, 4, 5, 6};
  EXPECT_EQ(talents_.GetRandomTalentId(everyone), 0);
  TalentManager none;
  ASSERT_TRUE(none.InitFromText(Table({"2,铜皮铁骨,,0,201,0"})));
  EXPECT_EQ(none.GetRandomTalentId(), 0);
}

// --- Projectiles ---

TEST(ThrowManager, RowsAndUnknownIds) {
  ThrowManager throws;
  ASSERT_TRUE(throws.InitFromText(Table({"1,箭矢,800", "2,飞镖,750"})));
  const ThrowData* arrow = throws.ThrowData(1);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->throwSprite, "Textures/Throw/箭矢");
  EXPECT_FLOAT_EQ(arrow->speed, 8.0f);
  EXPECT_FLOAT_EQ(throws.ThrowData(2)->speed, 7.5f);
  EXPECT_EQ(throws.ThrowData(3), nullptr);
}

// --- Effect animations ---

struct FakeFactory : BattleAnimationFactory {
  engine::Ref<BattleAnimation> Create(std::string_view prefabPath, const std::string& battleAnimationId,
                                      int animationId, engine::Ref<BattleRole>, int skillId,
                                      int skillLv) override {
    ++calls;
    path = prefabPath;
    key = battleAnimationId;
    animation = animationId;
    skill = skillId;
    level = skillLv;
    return nullptr;
  }
  int calls = 0;
  std::string path, key;
  int animation = 0, skill = 0, level = 0;
};

class AnimationTable : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::ResourceRoot();
    root_ = test_support::ScratchDir("data_tests_resources");
    std::filesystem::create_directories(root_ / "Animations");
    std::ofstream(root_ / "Animations/ZhiLiao.json") << "{}";
    engine::SetResourceRoot(root_);
    ASSERT_TRUE(animations_.InitFromText(Table({"3,ZhiLiao,effect,60", "4,Missing,role,150"})));
  }
  void TearDown() override {
    engine::SetResourceRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }

  AnimationManager animations_;
  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
};

TEST_F(AnimationTable, RowsAndUnknownIds) {
  EXPECT_EQ(animations_.AnimationLayer(3), "effect");
  EXPECT_FLOAT_EQ(animations_.AnimationSize(3), 0.6f);
  EXPECT_FLOAT_EQ(animations_.AnimationSize(4), 1.5f);
  EXPECT_EQ(animations_.AnimationLayer(9), "");
  EXPECT_EQ(animations_.AnimationSize(9), 0.0f);
  EXPECT_EQ(animations_.GetAnimationPrefab(9), "");
}

TEST_F(AnimationTable, TemplateIsLookedUpOnceAndKept) {
  EXPECT_EQ(animations_.GetAnimationPrefab(3), "Animations/ZhiLiao");
  std::filesystem::remove(root_ / "Animations/ZhiLiao.json");
  EXPECT_EQ(animations_.GetAnimationPrefab(3), "Animations/ZhiLiao");
  // Reloading the table empties the cache.
  ASSERT_TRUE(animations_.InitFromText(Table({"3,ZhiLiao,effect,60"})));
  LogCapture log;
  EXPECT_EQ(animations_.GetAnimationPrefab(3), "");
}

TEST_F(AnimationTable, MissingTemplateIsNoLoadFailureButCreatesNothing) {
  LogCapture log;
  FakeFactory factory;
  animations_.SetBattleAnimationFactory(&factory);
  EXPECT_EQ(animations_.GetAnimationPrefab(4), "");
  animations_.CreateBattleAnimation("key", 4, nullptr, 7, 2);
  EXPECT_EQ(factory.calls, 0);
  EXPECT_NE(log.Joined().find("Animations/Missing"), std::string::npos) << log.Joined();
  animations_.SetBattleAnimationFactory(nullptr);
}

TEST_F(AnimationTable, CreationGoesThroughTheBattlesFactory) {
  LogCapture log;
  animations_.CreateBattleAnimation("", 3, nullptr, 0, 0);
  EXPECT_NE(log.Joined().find("no battle"), std::string::npos);
  FakeFactory factory;
  animations_.SetBattleAnimationFactory(&factory);
  animations_.CreateBattleAnimation("ABCDEFGHIJ", 3, nullptr, 12, 3);
  EXPECT_EQ(factory.calls, 1);
  EXPECT_EQ(factory.path, "Animations/ZhiLiao");
  EXPECT_EQ(factory.key, "ABCDEFGHIJ");
  EXPECT_EQ(factory.animation, 3);
  EXPECT_EQ(factory.skill, 12);
  EXPECT_EQ(factory.level, 3);
  animations_.SetBattleAnimationFactory(nullptr);
}

TEST(AnimationManager, PlayOver) {
  engine::Engine world;
  engine::Ref<engine::ClipPlayer> player =
      engine::GameObject::Create("effect")->AddComponent<engine::ClipPlayer>();
  engine::AnimationClip idle, atk;
  idle.name = "Idle";
  idle.loop = true;
  atk.name = "Atk";
  atk.frameCount = 6;
  player->SetClips({idle, atk});
  ASSERT_TRUE(player->Play("Atk"));
  player->SetNormalizedTime(0.5f);
  EXPECT_FALSE(AnimationManager::PlayOver(player.get(), "Atk"));
  ASSERT_TRUE(player->Play("Idle"));
  player->SetNormalizedTime(1.5f);
  EXPECT_TRUE(AnimationManager::PlayOver(player.get(), "Idle"));
  // Another clip than the one asked about is playing.
  EXPECT_FALSE(AnimationManager::PlayOver(player.get(), "Atk"));
  player->Stop();
  EXPECT_TRUE(AnimationManager::PlayOver(player.get(), "Atk"));
  EXPECT_TRUE(AnimationManager::PlayOver(nullptr, "Atk"));
}

float AngleOf(engine::Vector3 v) {
  return std::atan2(v.y, v.x) * 180.0f / 3.14159265f;
}

TEST(AnimationManager, FannedDirections) {
  const engine::Vector3 up{0, 1, 0}, axis{0, 0, 1};
  auto four = AnimationManager::GetLineMoveToDirection(up, axis, 0, 4);
  ASSERT_EQ(four.size(), 4u);
  const float expected[] = {110, 70, 130, 50};  // 90 + 20, 90 - 20, 90 + 40, 90 - 40
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(AngleOf(four[i]), expected[i], 1e-3f) << i;
    EXPECT_NEAR(four[i].z, 0.0f, 1e-6f);
  }
  auto one = AnimationManager::GetLineMoveToDirection(up, axis, 0, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(AngleOf(one[0]), 110, 1e-3f);
  auto spread = AnimationManager::GetLineMoveToDirection({1, 0, 0}, axis, 15, 3);
  ASSERT_EQ(spread.size(), 3u);
  EXPECT_NEAR(AngleOf(spread[2]), 30, 1e-3f);
  EXPECT_TRUE(AnimationManager::GetLineMoveToDirection(up, axis, 0, 0).empty());
  EXPECT_TRUE(AnimationManager::GetLineMoveToDirection(up, axis, 0, -2).empty());
}

TEST(AnimationManager, CircleAngles) {
  EXPECT_TRUE(AnimationManager::GetLineAroundToAngle(0).empty());
  EXPECT_TRUE(AnimationManager::GetLineAroundToAngle(-1).empty());
  EXPECT_EQ(AnimationManager::GetLineAroundToAngle(1), (std::vector<int>{0}));
  EXPECT_EQ(AnimationManager::GetLineAroundToAngle(3), (std::vector<int>{0, 120, 240}));
  EXPECT_EQ(AnimationManager::GetLineAroundToAngle(7), (std::vector<int>{0, 51, 102, 153, 204, 255, 306}));
}

// --- Colours ---

TEST(ColorManager, QualityColours) {
  ColorManager colors;
  const char* expected[] = {"#2D2D2D", "#245400", "#001962", "#390094", "#FF7800", "#B80001"};
  for (int level = 0; level < 6; ++level) {
    EXPECT_EQ(colors.LevelColorHtml(static_cast<ItemLevel>(level)), expected[level]) << level;
  }
  EXPECT_EQ(colors.LevelColorHtml(static_cast<ItemLevel>(-1)), "#2D2D2D");
  EXPECT_EQ(colors.LevelColorHtml(static_cast<ItemLevel>(6)), "#2D2D2D");
  engine::Color legend = colors.LevelColor(ItemLevel::传说);
  EXPECT_FLOAT_EQ(legend.r, 184 / 255.0f);
  EXPECT_FLOAT_EQ(legend.g, 0.0f);
  EXPECT_FLOAT_EQ(legend.b, 1 / 255.0f);
  EXPECT_FLOAT_EQ(legend.a, 1.0f);
}

TEST(ColorManager, HtmlColoursThatDoNotParseAreAllZeros) {
  EXPECT_EQ(ColorManager::HtmlToColor("not a colour"), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(ColorManager::HtmlToColor(""), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(ColorManager::HtmlToColor("#000000"), (engine::Color{0, 0, 0, 1}));
}

TEST(ColorManager, StrengtheningColours) {
  struct Case {
    int level;
    const char* colour;
  };
  const Case cases[] = {{-3, "#000000"}, {0, "#000000"},  {1, "#108600"},  {2, "#108600"}, {3, "#335DDB"},
                        {5, "#335DDB"},  {6, "#7C37EB"},  {8, "#7C37EB"},  {9, "#D73DF5"}, {10, "#D73DF5"},
                        {11, "#B35F04"}, {12, "#FF3D3E"}, {13, "#D73DF5"}, {99, "#D73DF5"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ColorManager::QianghuaColorHtml(c.level), c.colour) << c.level;
  }
}

TEST(ColorManager, HealthBarsFirstMatchWins) {
  ColorManager colors;
  const engine::Color du{198 / 255.0f, 76 / 255.0f, 215 / 255.0f, 1},
      enemy{232 / 255.0f, 84 / 255.0f, 47 / 255.0f, 1}, help{246 / 255.0f, 209 / 255.0f, 63 / 255.0f, 1},
      actor{86 / 255.0f, 211 / 255.0f, 73 / 255.0f, 1};
  EXPECT_EQ(colors.HpColor(true, Camp::敌方, false), du);
  EXPECT_EQ(colors.HpColor(true, Camp::我方, true), du);
  EXPECT_EQ(colors.HpColor(false, Camp::敌方, true), enemy);
  EXPECT_EQ(colors.HpColor(false, Camp::我方, true), help);
  EXPECT_EQ(colors.HpColor(false, Camp::我方, false), actor);
}

TEST(ColorManager, DamageNumberGradients) {
  ColorManager colors;
  ASSERT_TRUE(colors.Init());
  EXPECT_EQ(colors.GetColorGradient(DamageItemType::伤害), "Fonts & Materials/伤害");
  EXPECT_EQ(colors.GetColorGradient(DamageItemType::真实伤害), "Fonts & Materials/真实伤害");
  EXPECT_EQ(colors.GetColorGradient(DamageItemType::操控), "Fonts & Materials/操控");
  EXPECT_EQ(colors.GetColorGradient(static_cast<DamageItemType>(14)), "");
  EXPECT_EQ(colors.GetColorGradient(static_cast<DamageItemType>(-1)), "");
}

}  // namespace
