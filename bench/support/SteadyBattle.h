#pragma once

#include "battle/Battle.h"
#include "battle/BattleRole.h"
#include "battle/EnemyQueueData.h"
#include "data/YuanzhuData.h"

// The steady field the battle benchmarks measure: both sides fighting, nobody dying.
namespace steady_battle {

// A troop role and a wave enemy role of the shipped tables, melee both.
constexpr int kActorRoleId = 21;
constexpr int kEnemyRoleId = 52;
// So that nobody dies while the frames are measured.
constexpr int kHp = 100000000;

// units / 2 on each side, spread over the lower and upper halves of the field.
inline void Populate(Battle& battle, int units) {
  for (int i = 0; i < units / 2; ++i) {
    const float x = -2.4f + 0.2f * static_cast<float>(i % 25);
    const float row = static_cast<float>(i / 25);
    YuanzhuData yuanzhu;
    yuanzhu.RoleId = kActorRoleId;
    yuanzhu.Hp = kHp;
    yuanzhu.Atk = 10;
    yuanzhu.AtkSpeed = 100;
    yuanzhu.Speed = 40;
    engine::Ref<BattleRole> actor =
        battle.CreateActor(kActorRoleId, 1, BattleRoleType::援兵, {x, -3.0f + 0.1f * row, 0}, &yuanzhu);
    if (actor) battle.Actors().push_back(actor);
    EnemyQueueData enemy;
    enemy.roleId = kEnemyRoleId;
    enemy.hp = kHp;
    enemy.atk = 10;
    enemy.atkSpeed = 100;
    enemy.speed = 40;
    battle.CreateEnemy(enemy, {x, 4.9f - 0.1f * row, 0});
  }
}

}  // namespace steady_battle
