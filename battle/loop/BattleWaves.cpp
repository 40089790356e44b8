/*
 * Turns a level's spawn table into timed commands and builds the units that take the field.
 * BuildEnemiesCommands prepares one command per table row and collects the bosses' halos;
 * CommandUpdate then advances the clock and moves due spawns into _enemiesQueue, from which
 * CreateEnemy can make units. LoadActors places the player's heroes and the level's
 * reinforcements. Both sides go through CreateRole, which sets up the unit, its action machine,
 * position and grid cell.
 */
#include <algorithm>
#include <cmath>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/units/BattleRole.h"
#include "data/JianghuManager.h"
#include "data/LevelManager.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"

namespace {

const std::vector<LevelItemData>& SpawnEntries(LevelItemType levelItemType, int levelId) {
  // Static, so that the reference returned for a kind without entries stays valid after the call.
  static const std::vector<LevelItemData> none;
  const LevelManager& levels = LevelManager::Instance();
  if (levelItemType == LevelItemType::关卡) return levels.LevelItemDatas(levelId);
  if (levelItemType == LevelItemType::江湖)
    return levels.DungeonItemDatas(JianghuManager::Instance().DungeonId(levelId));
  return none;
}

const std::vector<YuanzhuData>& Reinforcements(LevelItemType levelItemType, int levelId) {
  static const std::vector<YuanzhuData> none;
  const LevelManager& levels = LevelManager::Instance();
  if (levelItemType == LevelItemType::关卡) {
    // A missing row falls through to the empty list, so callers can loop without checking.
    if (const LevelData* level = levels.LevelData(levelId)) return level->YuanzhuDatas;
  } else if (levelItemType == LevelItemType::江湖) {
    // The region's own id names its dungeon row here (not the spawn entries' dungeon).
    if (const DungeonData* dungeon = levels.DungeonData(levelId)) return dungeon->YuanzhuDatas;
  }
  return none;
}

EnemiesCommand CommandOf(const LevelItemData& entry) {
  EnemiesCommand command;
  // Minute 1 and second 30 become 90 seconds of battle time.
  command.StartTime = static_cast<float>(entry.Minute * 60 + entry.Second);
  command.IntervalTime = entry.Interval;
  // Starting at a full interval makes the first unit due as soon as the start time is reached,
  // instead of one interval later.
  command.CurrentTime = entry.Interval;
  command.RoleId = entry.RoleId;
  command.Hp = entry.Hp;
  command.Atk = entry.Atk;
  command.Def = entry.Def;
  command.AtkSpeed = entry.AtkSpeed;
  command.Speed = entry.Speed;
  command.Hit = entry.Hit;
  command.Dodge = entry.Dodge;
  command.Circle = entry.Circle;
  command.CircleDef = entry.CircleDef;
  command.Count = entry.Count;
  command.IsBoss = entry.IsBoss;
  command.experience = entry.Exp;
  command.jinqian = entry.Jinqian;
  command.skillId1 = entry.skillId1;
  command.skillId2 = entry.skillId2;
  command.skillId3 = entry.skillId3;
  command.skillId4 = entry.skillId4;
  command.skillLv1 = entry.skilllv1;
  command.skillLv2 = entry.skilllv2;
  command.skillLv3 = entry.skilllv3;
  command.skillLv4 = entry.skilllv4;
  command.CirclePower = entry.CirclePower;
  command.CirclePowerDef = entry.CirclePowerDef;
  command.AtkInvertal = entry.AtkInvertal;
  return command;
}

// Copies one unit's values out of the command, so a queued spawn no longer depends on the command
// and its falling count.
EnemyQueueData SpawnOf(const EnemiesCommand& command) {
  EnemyQueueData spawn;
  spawn.roleId = command.RoleId;
  spawn.hp = command.Hp;
  spawn.atk = command.Atk;
  spawn.def = command.Def;
  spawn.atkSpeed = command.AtkSpeed;
  spawn.speed = command.Speed;
  spawn.hit = command.Hit;
  spawn.dodge = command.Dodge;
  spawn.circle = command.Circle;
  spawn.circleDef = command.CircleDef;
  spawn.experience = command.experience;
  spawn.jinqian = command.jinqian;
  spawn.skillId1 = command.skillId1;
  spawn.skillId2 = command.skillId2;
  spawn.skillId3 = command.skillId3;
  spawn.skillId4 = command.skillId4;
  spawn.skillLv1 = command.skillLv1;
  spawn.skillLv2 = command.skillLv2;
  spawn.skillLv3 = command.skillLv3;
  spawn.skillLv4 = command.skillLv4;
  // A boss becomes 英雄, the role type that PayKill checks to keep enemy bosses from being taken
  // over and that AddBuff spares from instant death.
  spawn.RoleType = command.IsBoss ? BattleRoleType::英雄 : BattleRoleType::小兵;
  spawn.atkInterval = command.AtkInvertal;
  spawn.circlePower = command.CirclePower;
  spawn.circlePowerDef = command.CirclePowerDef;
  return spawn;
}

}  // namespace

void Battle::BuildEnemiesCommands() {
  // Both lists are emptied first, so a rebuild does not add a second set of waves or halos.
  _enemyHaloDatas.clear();
  _enemiesCommands.clear();
  for (const LevelItemData& entry : SpawnEntries(_levelItemType, _levelId)) {
    _enemiesCommands.push_back(CommandOf(entry));
    if (entry.IsBoss) AddEnemyHalo(entry);
  }
}

void Battle::AddEnemyHalo(const LevelItemData& entry) {
  const int skillIds[] = {entry.skillId1, entry.skillId2, entry.skillId3, entry.skillId4};
  const int skillLvs[] = {entry.skilllv1, entry.skilllv2, entry.skilllv3, entry.skilllv4};
  for (int i = 0; i < 4; ++i) {
    // Ids of 0 or less are empty slots and are not looked up; skills that are unknown or not halos
    // are passed over.
    const ::SkillData* skill = skillIds[i] > 0 ? SkillManager::Instance().SkillData(skillIds[i]) : nullptr;
    if (!skill || skill->SkillType != SkillType::Halo) continue;
    // A halo skill is held once, at the highest level among the bosses. Level 2 followed by level
    // 3 ends as 3 with the second boss's RoleId; at equal levels the first boss stays.
    auto held = std::find_if(_enemyHaloDatas.begin(), _enemyHaloDatas.end(),
                             [&](const EnemyHaloData& halo) { return halo.SkillId == skillIds[i]; });
    if (held == _enemyHaloDatas.end()) {
      _enemyHaloDatas.push_back({entry.RoleId, skillIds[i], skillLvs[i]});
    } else if (skillLvs[i] > held->SkillLv) {
      held->SkillLv = skillLvs[i];
      held->RoleId = entry.RoleId;
    }
  }
}

// Call once per frame, since it adds the frame time to _runTime and to the started commands.
void Battle::CommandUpdate() {
  const float dt = engine::Time::deltaTime();
  _runTime += dt;
  for (EnemiesCommand& command : _enemiesCommands) {
    if (_runTime < command.StartTime || command.Count <= 0) continue;
    command.CurrentTime += dt;
    // With interval 2 and frames of 0.5 s, the counter goes from 2 to 2.5 in the first due frame,
    // spawns and keeps 0.5; four frames later it is at 2.5 again. A command queues at most one
    // unit per call, so after a long frame the surplus is worked off over the next ones.
    if (command.CurrentTime > command.IntervalTime) {
      _enemiesQueue.push_back(SpawnOf(command));
      --command.Count;
      command.CurrentTime -= command.IntervalTime;
    }
  }
}

// Count falls when a unit is queued, so true means that nothing is left to queue; units may still
// be waiting in _enemiesQueue.
bool Battle::AllEnemiesSpawned() const {
  int left = 0;
  for (const EnemiesCommand& command : _enemiesCommands) left += command.Count;
  return left == 0;
}

void Battle::LoadActors() {
  const Save* save = GameManager::Instance().Save();
  // Without a save there are no heroes, but the level's reinforcements below are still created.
  if (save) {
    const std::vector<std::shared_ptr<Role>> heroes =
        GameManager::Instance().RoleList(EquipWindowSortType::默认排序);
    for (int32_t roleId : save->battleRoleIds) {
      // 0 marks an empty place in the line-up.
      if (roleId == 0) continue;
      const auto hero = std::find_if(heroes.begin(), heroes.end(), [&](const std::shared_ptr<Role>& h) {
        return h && h->roleId == roleId;
      });
      // An id in the line-up that the player's role list does not contain is skipped.
      if (hero == heroes.end()) continue;
      _heroIds.push_back(roleId);
      engine::Ref<BattleRole> unit =
          CreateActor(roleId, (*hero)->roleLevel, BattleRoleType::英雄, ActorCreatePosition(), nullptr);
      if (unit) _actors.push_back(unit);
    }
  }
  for (const YuanzhuData& yuanzhu : Reinforcements(_levelItemType, _levelId)) {
    // A reinforcement who is already in the player's line-up is left out, so the same character
    // does not appear twice.
    if (yuanzhu.RoleId <= 0 || GameManager::Instance().InZhenrong(yuanzhu.RoleId)) continue;
    _heroIds.push_back(yuanzhu.RoleId);
    engine::Ref<BattleRole> unit =
        CreateActor(yuanzhu.RoleId, 1, BattleRoleType::援兵, ActorCreatePosition(), &yuanzhu);
    if (unit) _actors.push_back(unit);
  }
}

engine::Vector3 Battle::ActorCreatePosition() {
  const float low = _girdSize * static_cast<float>(_mapRangeX.first);
  const float high = _girdSize * static_cast<float>(_mapRangeX.second);
  float x = UnityUtils::Range(low, high);
  // A pending warning cell with Y up to 24 overrides the random x for one unit. A cell higher up
  // is left pending.
  if (_warningGrid && _warningGrid->Y <= 24) {
    // Shifts the unit from the cell in steps of 0.2, so a cell at x = 3 with a draw of -1 gives
    // 2.8. The clamp then keeps it inside the map at the edges.
    x = GridPosition(*_warningGrid).x + 0.2f * static_cast<float>(UnityUtils::Range(-2, 2));
    x = std::clamp(x, low, high);
    // Used once: the next unit gets a random x unless a new warning has been set.
    _warningGrid = nullptr;
  }
  return {x, -3, 0};
}

engine::Ref<BattleRole> Battle::CreateRole(int roleId, int lv, Camp camp, BattleRoleType roleType,
                                           engine::Vector3 pos, BattleRoleObj obj) {
  engine::Ref<engine::GameObject> parent = camp == Camp::我方 ? _actorTransform : _enemyTransform;
  engine::Ref<engine::GameObject> object =
      engine::Instantiate("Prefabs/Role/" + RoleManager::Instance().PrefabName(roleId), parent);
  // Nothing has been registered at this point, so a missing prefab leaves no half-made unit in the
  // battle's lists.
  if (!object) return nullptr;
  engine::Ref<BattleRole> unit = object->AddComponent<BattleRole>();
  // The order matters: the unit is initialised before its machine, which links to it and starts in
  // Move, and the position is set before the HP bar and the grid cell, which depend on it.
  unit->Init(roleId, lv, camp, roleType, obj);
  object->AddComponent<BattleFsm>()->Init(unit);
  object->SetPosition(pos);
  unit->RefreshHpItem();
  SetBattleInGird(*unit);
  return unit;
}

// Does not add the unit to _actors; that is left to the caller, unlike CreateEnemy, which fills
// _enemies itself.
engine::Ref<BattleRole> Battle::CreateActor(int roleId, int lv, BattleRoleType roleType, engine::Vector3 pos,
                                            const YuanzhuData* yuanzhuData) {
  return CreateRole(roleId, lv, Camp::我方, roleType, pos, yuanzhuData);
}

engine::Ref<BattleRole> Battle::CreateEnemy(const EnemyQueueData& enemyQueueData, engine::Vector3 pos) {
  engine::Ref<BattleRole> unit =
      CreateRole(enemyQueueData.roleId, 0, Camp::敌方, enemyQueueData.RoleType, pos, &enemyQueueData);
  if (!unit) return nullptr;
  // Experience and money are copied onto the unit here because CreateRole does not set them.
  unit->exp = enemyQueueData.experience;
  unit->jinqian = enemyQueueData.jinqian;
  _enemies.push_back(unit);
  return unit;
}
