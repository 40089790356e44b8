/*
 * Settles a finished battle: shares experience, pays the money and items of a win, shows the
 * outcome and records the cleared level with its unlocks. BattleWin, BattleLose and BattleExit are
 * the ways in, and each settlement goes through BattleOver. The rewards of a win gather in _items,
 * which the payment trims to what the bag accepted before anything is displayed. An idle run (挂机)
 * gets a text summary instead of the result window, is saved, and begins the same level again
 * after a short delay.
 */
#include <algorithm>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleView.h"
#include "battle/progress/BattleRoleExperience.h"
#include "data/EquipItem.h"
#include "data/ExperienceManager.h"
#include "data/FloatToInt.h"
#include "data/ItemManager.h"
#include "data/JianghuManager.h"
#include "data/LevelManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "foundation/TimerMgr.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"
#include "player/PlayerFeedback.h"
#include "player/SaveManager.h"

namespace {

// Seconds between the end of one idle battle and the start of the next.
constexpr float kGuajiRestartDelay = 1;

// The entry a reward group pays out, or null: the group's percent roll, then a draw by weight
// (uniform when the weights do not add up to anything).
const RewardItemData* DrawReward(const RewardData& group) {
  if (!UnityUtils::IsInRate(group.rate)) return nullptr;
  const std::vector<RewardItemData>& entries = group.RewardItemDatas;
  if (entries.empty()) return nullptr;
  int64_t total = 0;
  for (const RewardItemData& entry : entries) total += entry.Rate;
  if (total <= 0) {
    return &entries[static_cast<size_t>(engine::GameRandom().Range(0, static_cast<int>(entries.size())))];
  }
  // The roll starts at 1, so an entry of weight 0 cannot win it. With weights 30 and 70, a roll of
  // 30 takes the first entry and 31 the second. The total is capped before the cast so that it
  // fits an int.
  const int r = UnityUtils::Range(1, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
  int64_t running = 0;
  for (const RewardItemData& entry : entries) {
    running += entry.Rate;
    if (running >= r) return &entry;
  }
  return nullptr;
}

bool Contains(const std::vector<int32_t>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The save comes last so that it holds the rewards, the unlocks and the cleared level. In an idle
// run BattleOver has already scheduled the next battle, but its delay lets the steps here finish
// first.
void Battle::BattleWin() {
  _isPause = true;
  BattleOver(BattleResult::Win);
  CreateBattleOverPrompt();
  if (LevelManager::Instance().IsOnly(_levelId, _levelItemType)) {
    EventManager::Instance().Emit(EventText::JianghuRefresh);
  }
  PlayerFeedback::Current().MainRefresh();
  SaveGuajiRun();
}

void Battle::BattleLose() {
  _isPause = true;
  BattleOver(BattleResult::Fail);
  PlayerFeedback::Current().MainRefresh();
  SaveGuajiRun();
}

void Battle::BattleExit() {
  // Leaving the idle type first makes BattleOver open the result window instead of scheduling
  // another battle. Gains so far are settled as a loss: the experience is shared, the money is not
  // paid.
  _battleType = BattleType::正常;
  if (_getJinqian != 0 || _getExperience != 0) {
    BattleLose();
  } else {
    BattleView::Current().BattleEnd();
  }
}

// Heroes of the battle lineup who can still gain experience. Those at the top level are left out
// before the split, so their part goes to the others: with four in the lineup and one at the top,
// the total is divided by three. Lineup ids of 0 or below, and ids not in the role list, are
// skipped.
std::vector<std::shared_ptr<Role>> Battle::ExperienceSharers() {
  std::vector<std::shared_ptr<Role>> sharers;
  const Save* save = GameManager::Instance().Save();
  if (!save) return sharers;
  const std::vector<std::shared_ptr<Role>> roles =
      GameManager::Instance().RoleList(EquipWindowSortType::默认排序);
  const int maxLevel = ExperienceManager::Instance().MaxLevel();
  for (int32_t roleId : save->battleRoleIds) {
    if (roleId <= 0) continue;
    auto role = std::find_if(roles.begin(), roles.end(),
                             [roleId](const std::shared_ptr<Role>& r) { return r && r->roleId == roleId; });
    if (role != roles.end() && (*role)->roleLevel < maxLevel) sharers.push_back(*role);
  }
  return sharers;
}

void Battle::BattleOver(BattleResult battleResult) {
  const std::vector<BattleRoleExperience> experiences = ShareExperience();
  // A lost battle pays no money, so neither display lists any.
  const int64_t jinqian = battleResult == BattleResult::Win ? PayWin() : 0;
  if (_battleType == BattleType::挂机) {
    // Built before Close, since the summary still reads this battle's _items and _getExperience.
    ShowGuajiSummary(jinqian);
    Close();
    engine::Log("退出战斗");
    ScheduleGuajiBegin();
    return;
  }
  // The result window shows the money earned by kills, without the automatic sale.
  const int shownJinqian = battleResult == BattleResult::Win ? CeilToInt(_getJinqian) : 0;
  BattleView::Current().ShowBattleWin(battleResult, CeilToInt(_getExperience), shownJinqian, _items,
                                      experiences);
  if (_levelItemType == LevelItemType::江湖) EventManager::Instance().Emit(EventText::JianghuRefresh);
}

std::vector<BattleRoleExperience> Battle::ShareExperience() {
  const std::vector<std::shared_ptr<Role>> sharers = ExperienceSharers();
  std::vector<BattleRoleExperience> experiences;
  if (sharers.empty()) return experiences;
  // The share is rounded up, so the sum can exceed the total: 100 among three heroes gives 34
  // each.
  const int share = CeilToInt(_getExperience / static_cast<float>(sharers.size()));
  for (const std::shared_ptr<Role>& role : sharers) {
    // All result lines are taken before any hero is paid, because GetExperienceLevel changes the
    // roles. A hero with 80 of 100 who gets 34 is listed with 114 and a level-up.
    const int maxExperience = ExperienceManager::Instance().ExperienceValue(role->roleLevel);
    const int newExperience = role->experience + share;
    experiences.push_back(
        {role->roleId, maxExperience, role->experience, newExperience, newExperience >= maxExperience});
  }
  for (const std::shared_ptr<Role>& role : sharers) GameManager::Instance().GetExperienceLevel(*role, share);
  return experiences;
}

// RollRewards must run first: besides returning the money from automatic sales, it fills _items.
// The filter over _items then does the actual payment, as its predicate PayIntoBag adds each item
// to the bag and drops those of which nothing was taken. Running it a second time would pay the
// items again.
int64_t Battle::PayWin() {
  const int64_t jinqian = static_cast<int64_t>(CeilToInt(_getJinqian)) + RollRewards();
  GameManager::Instance().AddJinqian(jinqian);
  // Both displays list what the bag took, so nothing shows that the stack cap kept out.
  std::erase_if(_items, [](const std::shared_ptr<Item>& item) { return !PayIntoBag(item); });
  return jinqian;
}

int64_t Battle::RollRewards() {
  const ItemManager& itemManager = ItemManager::Instance();
  const LevelManager& levels = LevelManager::Instance();
  int64_t sold = 0;
  for (const RewardData& group : levels.GetRewardDatas(_levelId, _levelItemType)) {
    const RewardItemData* entry = DrawReward(group);
    if (!entry) continue;
    const bool equipment = itemManager.GetItemType(entry->ItemId) == ItemType::装备;
    // CreateItem's second argument depends on the kind of item: for equipment it is the level of
    // the battle's stage, for everything else the entry's count.
    const int countOrLevel = equipment ? levels.Level(_levelItemType, _levelId) : entry->Count;
    std::shared_ptr<Item> item = itemManager.CreateItem(entry->ItemId, countOrLevel);
    if (!item) continue;
    // Equipment that falls under the auto-sell setting becomes money at once and is not listed
    // among the items.
    if (equipment && GameManager::Instance().ItemLevelIsAutoSell(item->itemLevel)) {
      sold += ItemManager::SellPrice(*item);
    } else {
      _items.push_back(std::move(item));
    }
  }
  return sold;
}

bool Battle::PayIntoBag(const std::shared_ptr<Item>& item) {
  GameManager& game = GameManager::Instance();
  if (item->itemType == ItemType::装备) {
    game.AddEquipItem(std::dynamic_pointer_cast<EquipItem>(item));
    return true;
  }
  // The amount taken is measured as the difference in the bag. If 10 are offered and the bag goes
  // from 95 to 99, itemCount becomes 4 and the displays show 4; if nothing fits, false removes the
  // item from the list.
  const int before = game.ItemCount(item->itemId);
  game.AddItem(item->itemId, item->itemCount);
  item->itemCount = game.ItemCount(item->itemId) - before;
  return item->itemCount > 0;
}

void Battle::ShowGuajiSummary(int64_t jinqian) {
  std::vector<std::string> lines;
  if (jinqian > 0) lines.push_back("金钱 + " + std::to_string(jinqian));
  const int experience = CeilToInt(_getExperience);
  if (experience > 0) lines.push_back("经验 + " + std::to_string(experience));
  for (const std::shared_ptr<Item>& item : _items) {
    lines.push_back(ItemManager::Instance().ItemNameWithColor(*item) + " + " +
                    std::to_string(item->itemCount));
  }
  // A battle that earned nothing shows no summary.
  if (lines.empty()) return;
  std::string summary = lines.front();
  for (size_t i = 1; i < lines.size(); ++i) summary += "\n" + lines[i];
  BattleView::Current().ShowGuajiSummary(summary);
}

void Battle::ScheduleGuajiBegin() {
  // The callback holds a reference that it tests when the timer fires, so it does nothing if the
  // battle object is gone by then.
  TimerMgr::Instance().ScheduleOnce(
      [self = engine::RefTo(this)](const std::any& param) {
        if (self) self->GuajiBegin(param);
      },
      kGuajiRestartDelay);
}

void Battle::GuajiBegin(const std::any&) {
  Begin(_levelId, _levelItemType, _battleType, _guajiBattleCount);
}

// An idle run writes the game after every battle, so a game that is killed loses none of it. A failed
// write is told to the player by the save manager.
void Battle::SaveGuajiRun() {
  if (_battleType != BattleType::挂机) return;
  SaveManager::Instance().Save();
}

// A 江湖 stage finds its unlocks through its dungeon id, other stages through their level row. A
// stage without such a row unlocks nothing but is still recorded as cleared.
void Battle::CreateBattleOverPrompt() {
  const LevelManager& levels = LevelManager::Instance();
  if (_levelItemType == LevelItemType::江湖) {
    if (const DungeonData* dungeon = levels.DungeonData(JianghuManager::Instance().DungeonId(_levelId))) {
      UnlockFirstClear(dungeon->BuildIds, dungeon->DuihuanIds, dungeon->join, dungeon->YuanzhuDatas);
    }
  } else if (const LevelData* level = levels.LevelData(_levelId)) {
    std::vector<int32_t> buildIds;
    if (level->buildId > 0) buildIds.push_back(level->buildId);
    UnlockFirstClear(buildIds, level->DuihuanIds, level->join, level->YuanzhuDatas);
  }
  RecordCleared();
  EventManager::Instance().Emit(EventText::RefreshMessagePoint);
}

// Runs after every win, so each part first checks what the player already has; winning a stage
// again adds no second unlock or message. The third argument of AddMessage is 0 for a build and 1
// for a duihuan entry.
void Battle::UnlockFirstClear(const std::vector<int32_t>& buildIds, const std::vector<int32_t>& duihuanIds,
                              bool join, const std::vector<YuanzhuData>& yuanzhuDatas) {
  GameManager& game = GameManager::Instance();
  const Save* save = game.Save();
  if (!save) return;
  for (int32_t buildId : buildIds) {
    if (game.UnlockBuild(buildId)) continue;
    game.AddUnlockBuildId(buildId);
    game.AddMessage(_levelItemType, _levelId, 0, buildId);
  }
  for (int32_t duihuanId : duihuanIds) {
    if (Contains(save->unlockDuihuanIds, duihuanId)) continue;
    game.AddDuihuanId(duihuanId);
    game.AddMessage(_levelItemType, _levelId, 1, duihuanId);
  }
  // Without the join flag the heroes listed for the stage do not join.
  if (!join) return;
  std::vector<JoinData> joinDatas;
  for (const YuanzhuData& yuanzhu : yuanzhuDatas) {
    if (game.HaveXiake(yuanzhu.RoleId)) continue;
    game.AddXiake(yuanzhu.RoleId);
    // Only a hero that did join is announced.
    if (game.HaveXiake(yuanzhu.RoleId)) joinDatas.push_back({RoleType::侠客, yuanzhu.RoleId});
  }
  if (!joinDatas.empty()) BattleView::Current().ShowJoinXiake(joinDatas);
}

void Battle::RecordCleared() {
  Save* save = GameManager::Instance().Save();
  if (!save) return;
  if (_levelItemType == LevelItemType::江湖) {
    if (!Contains(save->overJianghus, _levelId)) save->overJianghus.push_back(_levelId);
  } else if (!Contains(save->overLevels, _levelId)) {
    // LevelToNext is called only on the first clear of an ordinary stage; replays and 江湖 stages do
    // not move the player on.
    save->overLevels.push_back(_levelId);
    GameManager::Instance().LevelToNext();
  }
}
