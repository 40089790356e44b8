/*
 * Sets up a battle, runs it frame by frame and tears it down. Begin clears the previous field and
 * counters, loads the own side and starts five routines. Update then handles taps, rebirth timers,
 * waves and the outcome, while the routines each do one small piece of work a frame: a state step
 * for one unit per side, one unit destroyed, one effect destroyed, one enemy spawned. Units are
 * listed in _actors or _enemies, and those to be destroyed pass through a queue that the third
 * routine empties.
 */
#include "battle/loop/Battle.h"

#include <algorithm>

#include "battle/combat/Throw.h"
#include "battle/loop/BattleFsm.h"
#include "battle/loop/BattleView.h"
#include "battle/units/BattleRole.h"
#include "data/ItemManager.h"
#include "data/RoleManager.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"
#include "platform/SystemServices.h"
#include "player/GameManager.h"
#include "player/PlayerFeedback.h"

namespace {

// The opening fast-forward, until the first unit attacks.
constexpr float kFastForwardScale = 4;
// Replaces the player's chosen speed in idle mode once the opening fast-forward ends.
constexpr float kGuajiScale = 2;

Save* CurrentSave() {
  return GameManager::Instance().Save();
}

// The two kinds of level keep separate cleared lists, so the same id can be cleared in one and not
// in the other. Without a save nothing counts as cleared, which leaves the speed-up locked.
bool IsOverLevel(LevelItemType levelItemType, int levelId) {
  const Save* save = CurrentSave();
  if (!save) return false;
  const std::vector<int32_t>& over =
      levelItemType == LevelItemType::江湖 ? save->overJianghus : save->overLevels;
  return std::find(over.begin(), over.end(), levelId) != over.end();
}

// True without a save and for an empty troop list as well, so automatic recruiting stays off in
// both cases.
bool NoAutoZhaomuBudui() {
  const Save* save = CurrentSave();
  if (!save) return true;
  return std::none_of(save->buduis.begin(), save->buduis.end(),
                      [](const std::shared_ptr<Budui>& budui) { return budui && budui->autoZhaomu; });
}

}  // namespace

void Battle::Init() {
  _heroIds.clear();
  _enemyHaloDatas.clear();
  _isPause = true;
  LoadGrids();
  LoadImportent();
  _battleRoleRefreshes.clear();
  _actors.clear();
  _enemies.clear();
  _destroyBattleRoleQueue.clear();
  _enemiesQueue.clear();
  _actorTransform = owner().Find("Actor");
  _enemyTransform = owner().Find("Enemy");
  InitThrows();
  InitAnimations();
  EventManager& events = EventManager::Instance();
  // The listeners capture a handle and test it on each event instead of holding a bare this, so an
  // event that comes after the battle object is gone does nothing.
  auto self = engine::RefTo(this);
  events.AddListener(EventText::ChooseSkillItem, [self](std::string_view name, const std::any& udata) {
    if (self) self->ChooseSkillCallBack(name, udata);
  });
  events.AddListener(EventText::BattleRoleIconClick, [self](std::string_view name, const std::any& udata) {
    if (self) self->BattleRoleIconClick(name, udata);
  });
  events.AddListener(EventText::SelectRoleClick, [self](std::string_view name, const std::any& udata) {
    if (self) self->SelectRoleClick(name, udata);
  });
  events.AddListener(EventText::CreateBudui, [self](std::string_view name, const std::any& udata) {
    if (self) self->CreateBuduiCallBack(name, udata);
  });
  Hide();
}

// The base unit is kept in its own field and is not put into _actors here, so BuduiCount does not
// count it although its kind is 小兵. If the child or its BattleRole is missing, the field stays
// null and the first unpaused Update ends in a loss.
void Battle::LoadImportent() {
  engine::Ref<engine::GameObject> importent = owner().Find("Importent");
  if (!importent) return;
  _importentBattleRole = importent->GetComponent<BattleRole>();
  engine::Ref<BattleFsm> fsm = importent->GetComponent<BattleFsm>();
  if (!_importentBattleRole || !fsm) return;
  _importentBattleRole->Init(0, 0, Camp::我方, BattleRoleType::小兵, nullptr);
  fsm->Init(_importentBattleRole);
}

void Battle::Begin(int levelId, LevelItemType levelItemType, BattleType battleType, int guajiCount) {
  // A battle still running (an idle replay, or a Begin without Close) stops its routines first.
  StopRoutines();
  if (levelItemType == LevelItemType::江湖) {
    const int ticket = ItemManager::Instance().TiaozhanItemId();
    // Without a ticket the start is refused before any battle state changes; only the routines
    // have been stopped by then. Otherwise the ticket is spent at the start, whatever the outcome.
    if (GameManager::Instance().ItemCount(ticket) <= 0) {
      PlayerFeedback::Current().Prompt(ItemManager::Instance().ItemNameWithColor(ticket) + "数量不足");
      BattleView::Current().BattleEnd();
      return;
    }
    GameManager::Instance().AddItem(ticket, -1);
  }
  platform::Services().SetKeepScreenAwake(true);
  _isPause = false;
  _levelId = levelId;
  _levelItemType = levelItemType;
  _battleType = battleType;
  // Counts the battle now starting as well: a guajiCount of 0 makes this battle number 1.
  _guajiBattleCount = guajiCount + 1;
  _autoZhaomuHasJinqian = true;
  _autoZhaomuNull = NoAutoZhaomuBudui();
  const Save* save = CurrentSave();
  // A battle that starts as true skips the fast-forward, and SetTrueBattle then returns at once on
  // the first attack.
  _trueBattle =
      (levelItemType == LevelItemType::关卡 && levelId == 1) || (save && save->setting.cancelTrueBattle);
  if (!_trueBattle) engine::Time::SetTimeScale(kFastForwardScale);
  _experience = 0;
  _jiasuLock = !IsOverLevel(levelItemType, levelId);
  _runTime = 0;
  _battleResetTime = Param::ChooseSkillResetTime;
  BuildEnemiesCommands();
  _items.clear();
  _getExperience = 0;
  _getJinqian = 0;
  // Comes before LoadActors because it destroys everything under both side containers and empties
  // the grid. The base unit is kept and reset further down instead.
  DestroyElements();
  ClearChooseSkill();
  _battleRoleRefreshes.clear();
  owner().SetActive(true);
  if (_importentBattleRole) _importentBattleRole->ResetImportant();
  LoadActors();
  // Has to follow LoadActors, since the halo tables are built from the units on the field.
  RefreshHaloSkill();
  _warningGrid = nullptr;
  _actorQueueIndex = 0;
  _enemyQueueIndex = 0;
  _enemiesQueue.clear();
  StartRoutines();
  BattleView::Current().Show();
}

void Battle::Close() {
  platform::Services().SetKeepScreenAwake(false);
  DestroyElements();
  StopRoutines();
  BattleView::Current().Hide();
  owner().SetActive(false);
}

// Only deactivates the object; unlike Close it neither stops the routines nor clears the field.
void Battle::Hide() {
  owner().SetActive(false);
}

// The ids are kept so that StopRoutines can end this set. Starting again without stopping first
// would overwrite them and leave two sets running, each advancing the same queues.
void Battle::StartRoutines() {
  _routines = {StartRoutine([this] { return ActorQueueStep(); }),
               StartRoutine([this] { return EnemyQueueStep(); }),
               StartRoutine([this] { return DestroyBattleRoleStep(); }),
               StartRoutine([this] { return DestroyAnimationStep(); }),
               StartRoutine([this] { return CreateEnemyStep(); })};
}

void Battle::StopRoutines() {
  for (engine::RoutineId id : _routines) StopRoutine(id);
  _routines.clear();
}

// ---- the battle tick ----

void Battle::Update() {
  if (_isPause) return;
  TouchUpdate();
  if (_importentBattleRole) {
    const int maxHp = _importentBattleRole->MaxHp();
    // A maximum of 0 shows an empty bar instead of dividing by zero.
    const float fill =
        maxHp > 0 ? static_cast<float>(_importentBattleRole->Hp()) / static_cast<float>(maxHp) : 0;
    BattleView::Current().ImportHpFillAmount(fill);
  }
  RefreshRebornTime();
  CommandUpdate();
  // Loss is tested before victory, so if the base and the last enemy fall in the same frame the
  // battle is lost.
  if (!_importentBattleRole || _importentBattleRole->IsDead()) {
    BattleLose();
    return;
  }
  // An empty field alone is not a win: enemies may still wait in the spawn queue or in waves that
  // have not come yet.
  if (_enemies.empty() && _enemiesQueue.empty() && AllEnemiesSpawned()) {
    BattleWin();
    return;
  }
  const Save* save = CurrentSave();
  if (_battleType == BattleType::挂机 || (save && save->setting.autoZhaomu)) AutoZhaomu();
}

// ---- the five per-frame routines ----

bool Battle::ActorQueueStep() {
  if (_actors.empty()) return true;
  // Wraps after the last unit, and also covers a list that has shrunk below the index since the
  // last frame.
  if (_actorQueueIndex >= static_cast<int>(_actors.size())) _actorQueueIndex = 0;
  const engine::Ref<BattleRole> unit = _actors[static_cast<size_t>(_actorQueueIndex)];
  if (unit && unit->battleFsm) unit->battleFsm->currentState->QueueState(*unit->battleFsm);
  ++_actorQueueIndex;
  return true;
}

bool Battle::EnemyQueueStep() {
  if (_enemies.empty()) return true;
  if (_enemyQueueIndex >= static_cast<int>(_enemies.size())) _enemyQueueIndex = 0;
  const engine::Ref<BattleRole> unit = _enemies[static_cast<size_t>(_enemyQueueIndex)];
  if (unit && unit->battleFsm) unit->battleFsm->currentState->QueueState(*unit->battleFsm);
  ++_enemyQueueIndex;
  return true;
}

bool Battle::DestroyBattleRoleStep() {
  if (_destroyBattleRoleQueue.empty()) return true;
  const engine::Ref<BattleRole> unit = _destroyBattleRoleQueue.front();
  _destroyBattleRoleQueue.pop_front();
  DestroyBattleRole(unit);
  return true;
}

bool Battle::DestroyAnimationStep() {
  if (!_destroyAnimationBattleRoles.empty()) DestroyAnimation();
  return true;
}

bool Battle::CreateEnemyStep() {
  if (_enemiesQueue.empty()) return true;
  // Copied, because pop_front destroys the element a reference would point to.
  const EnemyQueueData next = _enemiesQueue.front();
  _enemiesQueue.pop_front();
  // With the header's default grid, x falls between 0.2 * -12 = -2.4 and 0.2 * 12 = 2.4.
  const float x = UnityUtils::Range(_girdSize * static_cast<float>(_mapRangeX.first),
                                    _girdSize * static_cast<float>(_mapRangeX.second));
  CreateEnemy(next, {x, 4.9f, 0});
  return true;
}

// ---- unit lists and destruction ----

void Battle::RemoveFromList(std::vector<engine::Ref<BattleRole>>& list, int& queueIndex,
                            const engine::Ref<BattleRole>& battleRole) {
  auto found = std::find(list.begin(), list.end(), battleRole);
  if (found == list.end()) return;
  // Entries behind the erased one move down a place, so the index follows them. With the index at
  // 5, erasing entry 2 makes it 4, which is the same unit as before; erasing entry 5 or later
  // needs no change.
  if (found - list.begin() < queueIndex) --queueIndex;
  list.erase(found);
}

void Battle::RemoveActor(const engine::Ref<BattleRole>& battleRole) {
  RemoveFromList(_actors, _actorQueueIndex, battleRole);
}

void Battle::RemoveEnemy(const engine::Ref<BattleRole>& battleRole) {
  RemoveFromList(_enemies, _enemyQueueIndex, battleRole);
}

void Battle::AddDestroyBattleRoleQueue(engine::Ref<BattleRole> battleRole) {
  _destroyBattleRoleQueue.push_back(battleRole);
}

// Does not touch _actors or _enemies; taking the unit off its side's list is the job of
// RemoveActor and RemoveEnemy.
void Battle::DestroyBattleRole(const engine::Ref<BattleRole>& battleRole) {
  if (!battleRole) return;
  if (battleRole->Camp() == Camp::我方) {
    if (battleRole->RoleType() == BattleRoleType::召唤物) {
      // The caster may be gone before its summon, and then there is no list to leave.
      if (engine::Ref<BattleRole> caster = battleRole->FromBattleRole()) {
        caster->RemoveCallBattleRoles(battleRole->FromSkillId(), battleRole);
      }
    } else if (battleRole->RoleType() == BattleRoleType::小兵) {
      BattleView::Current().RefreshChooseBuduiWindow();
    }
  }
  engine::Destroy(battleRole->gameObject());
}

// The queue is emptied too, so the destroy routine does not later work through units of a field
// already torn down.
void Battle::DestroyAllBattleRoles() {
  _destroyBattleRoleQueue.clear();
  _actors.clear();
  _enemies.clear();
  UnityUtils::DestroyAllChildren(_actorTransform);
  UnityUtils::DestroyAllChildren(_enemyTransform);
}

// Shared by Begin and Close, so a Begin that follows no Close still starts from an empty field.
void Battle::DestroyElements() {
  DestroyAllBattleRoles();
  DestroyAllAnimations();
  RecycleFlyingThrow();
  BattleView::Current().RecycleAllUI();
  ClearGrids();
}

// ---- recruiting ----

int Battle::BuduiCount() const {
  return static_cast<int>(std::count_if(
      _actors.begin(), _actors.end(),
      [](const engine::Ref<BattleRole>& unit) { return unit && unit->RoleType() == BattleRoleType::小兵; }));
}

bool Battle::CanPay(const Budui& budui) const {
  return GameManager::Instance().Jinqian() >= RoleManager::Instance().ZhaomuJinqian(budui.roleId, budui.lv);
}

void Battle::CreateBuduiCallBack(std::string_view, const std::any& udata) {
  // The pointer form of any_cast gives null for another payload type instead of throwing. The
  // payload has to hold exactly a Budui*; a const Budui* would be ignored.
  const Budui* const* budui = std::any_cast<Budui*>(&udata);
  if (!budui || !*budui) return;
  // The limit is tested before the price, so a player who is both full and short of money is told
  // about the limit.
  if (BuduiCount() >= GameManager::Instance().BuduiCount()) {
    PlayerFeedback::Current().Prompt("部队已达上限");
  } else if (CanPay(**budui)) {
    Zhaomu(**budui);
  } else {
    PlayerFeedback::Current().Prompt("金钱不足");
  }
}

// Tests neither the troop limit nor the money; both callers here do so first.
void Battle::Zhaomu(const Budui& budui) {
  GameManager::Instance().AddJinqian(
      -static_cast<int64_t>(RoleManager::Instance().ZhaomuJinqian(budui.roleId, budui.lv)));
  CreateBudui(budui);
  BattleView::Current().RefreshChooseBuduiWindow();
}

void Battle::CreateBudui(const Budui& budui) {
  if (RoleManager::Instance().IsXiake(budui.roleId)) return;
  engine::Ref<BattleRole> unit =
      CreateActor(budui.roleId, budui.lv, BattleRoleType::小兵, ActorCreatePosition(), nullptr);
  if (unit) _actors.push_back(unit);
}

// Recruits at most one troop a tick, drawn evenly from the marked ones the player can pay for, so
// a field with several free places fills over several ticks.
void Battle::AutoZhaomu() {
  if (_autoZhaomuNull || !_autoZhaomuHasJinqian) return;
  if (BuduiCount() >= GameManager::Instance().BuduiCount()) return;
  const Save* save = CurrentSave();
  if (!save) return;
  // Holds bare pointers into the save's troops, so it is refilled on each call and its content
  // must not be used after the call.
  _affordable.clear();
  for (const std::shared_ptr<Budui>& budui : save->buduis) {
    if (budui && budui->autoZhaomu && CanPay(*budui)) _affordable.push_back(budui.get());
  }
  if (_affordable.empty()) {
    // Earnings are paid only at the end, so nothing becomes affordable again in this battle.
    _autoZhaomuHasJinqian = false;
    return;
  }
  Zhaomu(
      *_affordable[static_cast<size_t>(engine::GameRandom().Range(0, static_cast<int>(_affordable.size())))]);
}

// The answer is cached to spare a scan of the save every tick, so it has to be refreshed when a
// troop's autoZhaomu mark changes during a battle.
void Battle::RefreshAutoZhaomuNull() {
  _autoZhaomuNull = NoAutoZhaomuBudui();
}

// ---- game speed ----

void Battle::SetTrueBattle() {
  if (_trueBattle) return;
  _trueBattle = true;
  float scale = static_cast<float>(GameManager::Instance().CurrentTimeScale());
  if (_battleType == BattleType::挂机) {
    scale = kGuajiScale;
  } else if (_jiasuLock) {
    scale = 1;
  }
  engine::Time::SetTimeScale(scale);
  BattleView::Current().RefreshJiasu();
  BattleView::Current().CloseJiasuWindow();
}

void Battle::ChangeJiasu() {
  if (_jiasuLock) {
    PlayerFeedback::Current().Prompt("通关后解锁加速");
    return;
  }
  GameManager::Instance().ChangeJiasu();
  engine::Time::SetTimeScale(static_cast<float>(GameManager::Instance().CurrentTimeScale()));
  BattleView::Current().RefreshJiasu();
}

// ---- taps and the unit window ----

void Battle::TouchUpdate() {
  if (engine::Input::touchCount() <= 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  // Only the frame in which the first finger goes down counts, so holding or dragging does not
  // pick again, and a touch on a widget does not reach the field behind it.
  if (touch.phase != engine::TouchPhase::Began || engine::Input::IsPointerOverWidget(touch.fingerId)) return;
  PressPosition(touch.position);
}

void Battle::PressPosition(engine::Vector2 screenPosition) {
  engine::Ref<engine::Camera> camera = engine::Camera::main();
  if (!camera) return;
  engine::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  world.z = 0;
  if (!PositionInGrid(world)) return;
  // Searches within one cell size of the tap, on both sides and including invisible units. A
  // single hit opens its window, several open the chooser, and none does nothing.
  FindAll(world, _girdSize, TargetCamp::全部, nullptr, true, _pressed);
  if (_pressed.size() == 1) {
    BattleView::Current().ShowBattleRoleWindow(_pressed.front());
  } else if (_pressed.size() > 1) {
    BattleView::Current().ShowSelectRoleWindow(_pressed);
  }
}

void Battle::BattleRoleIconClick(std::string_view, const std::any& udata) {
  const int* roleId = std::any_cast<int>(&udata);
  if (!roleId) return;
  // Several units can share a role id; the first in the list is shown.
  for (const engine::Ref<BattleRole>& unit : _actors) {
    if (unit && unit->RoleId() == *roleId) {
      BattleView::Current().ShowBattleRoleWindow(unit);
      return;
    }
  }
}

void Battle::SelectRoleClick(std::string_view, const std::any& udata) {
  BattleView::Current().HideSelectRoleWindow();
  const engine::Ref<BattleRole>* unit = std::any_cast<engine::Ref<BattleRole>>(&udata);
  // A payload of another type closes the chooser and passes null to the unit window.
  BattleView::Current().ShowBattleRoleWindow(unit ? *unit : nullptr);
}

// Scenes find the components by these strings, so a renamed class has to keep its string or the
// scenes must change with it.
void RegisterBattleComponents() {
  engine::RegisterComponent<Battle>("Battle");
  engine::RegisterComponent<BattleRole>("BattleRole");
  engine::RegisterComponent<BattleFsm>("BattleFsm");
  engine::RegisterComponent<Throw>("Throw");
}
