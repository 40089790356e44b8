/*
 * Opens the battle screen and each of its pop-ups in turn over a running battle and hands what is
 * shown to the layout check. Each case names the root to examine and a function that brings it up;
 * the test calls that function, steps the driver, finds the root and checks it. The fixture
 * supplies the units and the click helper that these functions use.
 */
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "battle/support/BattleTestSupport.h"
#include "foundation/ToponManager.h"
#include "platform/Backends.h"
#include "player/HeroManager.h"
#include "support/LayoutCheck.h"

namespace screen_test {
namespace {

// The battle screen and its pop-ups at the design size, drawn by the surface back end with the
// real font, over a running battle with a hero, a troop and an enemy on the field.
class BattleLayoutCheckTest : public BattleScreenTest {
 public:
  struct Case {
    const char* name;
    const char* root;  // path under the battle screen; empty for the screen itself
    std::function<void(BattleLayoutCheckTest&)> open;
    // GoogleTest finds this by argument lookup and prints the case's name in messages instead of
    // its raw bytes.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
  };
  static const std::vector<Case>& Cases();

 protected:
  // Chosen in the constructor so that it is set before the base SetUp runs.
  BattleLayoutCheckTest() { backend_ = battle_harness::BackendKind::Surface; }
  void SetUp() override {
    BattleScreenTest::SetUp();
    // The manager is a singleton, so hooks set here outlast the test unless TearDown clears them.
    ToponManager::Instance().SetHooks({[] { return true; }, [](const std::string&) {}});
    actor_ = Actor({1, -2, 0});
    enemy_ = Enemy({-1, 3, 0});
    driver().Step(2);
  }
  void TearDown() override { ToponManager::Instance().SetHooks({}); }

  // Empty entries in the list are skipped, and the result is null when no hero is on the field.
  // The cases use it unchecked, so they need a hero in the formation.
  engine::Ref<BattleRole> Hero() {
    for (const engine::Ref<BattleRole>& unit : battle().Actors())
      if (unit && unit->RoleType() == BattleRoleType::英雄) return unit;
    return nullptr;
  }
  void Click(const std::string& path) {
    engine::DriverResult result = driver().Click(std::string(kScreen) + "/" + path);
    // A failed ASSERT leaves this helper alone; the calling case runs on, and the checks on the
    // root follow.
    ASSERT_TRUE(result) << path << ": " << result.message;
  }

  engine::Ref<BattleRole> actor_;
  engine::Ref<BattleRole> enemy_;
};

const std::vector<BattleLayoutCheckTest::Case>& BattleLayoutCheckTest::Cases() {
  using T = BattleLayoutCheckTest;
  // Built on the first call and kept, so the reference stays valid. The functions capture nothing
  // and receive the running test as an argument.
  static const std::vector<Case> cases = {
      {"BattleScreen", "", [](T&) {}},
      {"HeroDetail", "BattleRoleWindow", [](T& t) { t.Click("RoleList/BattleRoleIcon1"); }},
      {"EnemyDetail", "BattleRoleWindow", [](T& t) { t.screen().ShowBattleRoleWindow(t.enemy_); }},
      {"TroopDetail", "BattleRoleWindow", [](T& t) { t.screen().ShowBattleRoleWindow(t.actor_); }},
      {"SkillChoice", "SelectWindow",
       [](T& t) {
         const RoleSkillIds skills = HeroManager::RoleSkillIds(t.Hero()->RoleId());
         t.battle().Pause();
         t.screen().ShowChooseSkill({{skills.skillId1, 1}, {skills.skillId2, 1}, {skills.skillId3, 2}}, true);
       }},
      {"ChosenSkills", "BattleSkillWindow",
       [](T& t) {
         const int halo = battle_test::FirstHaloSkillId();
         // The hero is given the halo skill before it is chosen, since the shipped hero need not
         // have it.
         t.Hero()->AddSkill(halo, 1, false);
         t.battle().ChooseSkillFunction({halo, 1});
         t.battle().ChooseSkillFunction({HeroManager::RoleSkillIds(t.Hero()->RoleId()).skillId1, 1});
         t.Click("Experience/Skill");
       }},
      {"UnitPicker", "SelectRoleWindow",
       [](T& t) {
         t.screen().ShowSelectRoleWindow({t.actor_, t.enemy_});
       }},
  };
  return cases;
}

// Parameters are added in a class of their own because the case type is nested in the fixture and
// must be complete first.
class BattleLayoutCheck : public BattleLayoutCheckTest,
                          public ::testing::WithParamInterface<BattleLayoutCheckTest::Case> {};

TEST_P(BattleLayoutCheck, NothingIsCutCoveredOrOffScreen) {
  const Case& c = GetParam();
  c.open(*this);
  // Gives the newly opened window frames to appear and settle before it is measured.
  driver().Step(2);
  engine::Ref<engine::GameObject> root =
      std::string(c.root).empty() ? driver().Resolve(kScreen) : Find(c.root);
  ASSERT_TRUE(root) << c.root;
  ASSERT_TRUE(root->activeInHierarchy()) << c.root << " is not shown";
  // The cast gives null for a back end that cannot draw, which is reported here before the
  // reference is formed.
  auto* drawing = dynamic_cast<platform::DrawingBackend*>(&world_->backend());
  ASSERT_TRUE(drawing) << "the layout check draws with the surface back end";
  ExpectNoLayoutFaults(*root, *drawing, "Battle" + std::string(c.name));
}

INSTANTIATE_TEST_SUITE_P(BattleScreens, BattleLayoutCheck,
                         ::testing::ValuesIn(BattleLayoutCheckTest::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screen_test
