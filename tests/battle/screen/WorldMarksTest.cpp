/*
 * Checks the marks that units and effects carry in the world: the plate under a unit, its scale
 * and mirroring, and the box drawn for an effect's hit area. The tests change battle state, let
 * the driver step one frame so that the visuals follow, and then read the sprite renderers.
 * Reading before that step would show the old picture.
 */
#include <cmath>
#include <string>

#include "ScreenFixture.h"
#include "battle/skills/BattleAnimation.h"
#include "engine/SpriteRenderer.h"
#include "ui/battle/BattleRoleMark.h"

namespace screen_test {
namespace {

// Looks the child up anew on each call and dereferences it at once, so the unit must already have
// its Model/Mark child.
engine::Ref<engine::SpriteRenderer> Plate(const engine::Ref<BattleRole>& unit) {
  return unit->owner().Find("Model/Mark")->GetComponent<engine::SpriteRenderer>();
}
engine::Ref<engine::SpriteRenderer> Body(const engine::Ref<BattleRole>& unit) {
  return unit->owner().Find("Model")->GetComponent<engine::SpriteRenderer>();
}

// PlatePicture is static and needs no running battle, hence plain TEST without the fixture. A boss
// gets the leader's plate on either side in place of the hero's.
TEST(BattleRoleMarkPictures, OnePlatePerSideAndKind) {
  struct Case {
    Camp camp;
    BattleRoleType type;
    bool boss;
    const char* picture;
  };
  const Case cases[] = {
      {Camp::我方, BattleRoleType::英雄, false, "Textures/Unit/Side/我方英雄"},
      {Camp::我方, BattleRoleType::援兵, false, "Textures/Unit/Side/我方援兵"},
      {Camp::我方, BattleRoleType::小兵, false, "Textures/Unit/Side/我方小兵"},
      {Camp::我方, BattleRoleType::召唤物, false, "Textures/Unit/Side/我方召唤物"},
      {Camp::敌方, BattleRoleType::小兵, false, "Textures/Unit/Side/敌方小兵"},
      {Camp::敌方, BattleRoleType::英雄, true, "Textures/Unit/Side/敌方首领"},
      {Camp::我方, BattleRoleType::英雄, true, "Textures/Unit/Side/我方首领"},
  };
  for (const Case& c : cases) EXPECT_EQ(BattleRoleMark::PlatePicture(c.camp, c.type, c.boss), c.picture);
}

TEST_F(BattleScreenTest, AUnitsPlateShowsItsSideAndChangesWhenItIsTakenOver) {
  engine::Ref<BattleRole> enemy = Enemy({1, 3, 0});
  driver().Step(1);
  ASSERT_TRUE(Plate(enemy)->sprite());
  EXPECT_EQ(Plate(enemy)->sprite()->name, "Textures/Unit/Side/敌方小兵");
  // One order below the body keeps the plate behind its own unit.
  EXPECT_EQ(Plate(enemy)->sortingOrder(), Body(enemy)->sortingOrder() - 1) << "just under the unit's picture";
  // Taking the unit over changes its side but not its type, so only the side in the picture's name
  // changes.
  enemy->Manipuldate(Camp::我方);
  driver().Step(1);
  EXPECT_EQ(Plate(enemy)->sprite()->name, "Textures/Unit/Side/我方小兵");
}

TEST_F(BattleScreenTest, ABossIsDrawnLargerAndAPlateFadesWithItsUnit) {
  // The entry is built by hand because Enemy() makes an ordinary troop, and it is the hero type on
  // the enemy side that makes a boss.
  EnemyQueueData data;
  data.roleId = kEnemy;
  data.hp = 100;
  data.RoleType = BattleRoleType::英雄;
  engine::Ref<BattleRole> boss = battle().CreateEnemy(data, {0, 3, 0});
  engine::Ref<BattleRole> same = Enemy({1, 3, 0});
  engine::Ref<BattleRole> troop = Actor({0, -2, 0});
  // The scale is measured on an ordinary unit of the same role, so the boss is compared by ratio
  // and the role's own size does not matter.
  const float troopScale = same->owner().Find("Model")->localScale().x;
  driver().Step(1);
  EXPECT_EQ(Plate(boss)->sprite()->name, "Textures/Unit/Side/敌方首领");
  EXPECT_FLOAT_EQ(boss->owner().Find("Model")->localScale().x, troopScale * BattleRoleMark::kBossScale);
  EXPECT_FLOAT_EQ(same->owner().Find("Model")->localScale().x, troopScale) << "a wave troop of the same role";
  // Stealth fades the unit.
  troop->InvisibleSkills.push_back({1, 1});
  driver().Step(1);
  EXPECT_LT(Body(troop)->color().a, 1);
  // The plate takes over exactly the body's alpha, so the two are compared without a tolerance.
  EXPECT_EQ(Plate(troop)->color().a, Body(troop)->color().a);
  troop->InvisibleSkills.clear();
  driver().Step(1);
  EXPECT_EQ(Plate(troop)->color().a, 1) << "and shows it again when it leaves stealth";
}

TEST_F(BattleScreenTest, TheNamesGlyphStaysReadableWhenTheUnitFacesRight) {
  engine::Ref<BattleRole> unit = Actor({0, -2, 0});
  unit->SetDirection(BattleDirection::Right);
  driver().Step(1);
  // The owner's negative x scale mirrors all its children. Flipping the body's picture mirrors it
  // a second time, and the two cancel out. Facing left needs neither.
  EXPECT_LT(unit->owner().localScale().x, 0) << "the unit mirrors itself";
  EXPECT_TRUE(Body(unit)->flipX()) << "and its picture is mirrored back";
  unit->SetDirection(BattleDirection::Left);
  driver().Step(1);
  EXPECT_FALSE(Body(unit)->flipX());
}

TEST_F(BattleScreenTest, AnEffectShowsItsHitBoxAtItsSizeAndTurn) {
  engine::Ref<BattleRole> caster = Actor({0, -2, 0});
  engine::Ref<BattleAnimation> effect = battle().CreateBattleAnimation("test", 2, caster, 0, 1);
  ASSERT_TRUE(effect);
  effect->owner().SetLocalRotationZ(30);
  driver().Step(1);
  const auto corners = effect->GetBoxPoints();
  // The vector between the first two corners gives the side's length and its direction in the
  // world, from which the scale and turn are checked.
  const engine::Vector2 edge = corners[1] - corners[0];
  engine::Ref<engine::GameObject> box = effect->owner().Find("Box");
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->localScale().x, std::sqrt(edge.x * edge.x + edge.y * edge.y), 1e-4)
      << "a picture one world unit wide, scaled to the box's side";
  // The box is a child of the effect, so its own turn and the owner's 30 degrees add up to the
  // side's world angle. A side at 90 degrees would need a local turn of 60.
  EXPECT_NEAR(box->localRotationZ() + effect->owner().localRotationZ(),
              std::atan2(edge.y, edge.x) * 180 / 3.14159265, 1e-3);
  EXPECT_EQ(box->GetComponent<engine::SpriteRenderer>()->sortingLayer(),
            effect->owner().GetComponent<engine::SpriteRenderer>()->sortingLayer());
  EXPECT_GT(box->GetComponent<engine::SpriteRenderer>()->color().b, 0.5f) << "an own-side effect is blue";
}

}  // namespace
}  // namespace screen_test
