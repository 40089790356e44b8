#include "battle/support/Campaign.h"

#include <cmath>

#include "battle/loop/Battle.h"
#include "engine/Random.h"
#include "platform/DataFolder.h"
#include "player/GameManager.h"
#include "player/Save.h"
#include "player/SaveManager.h"
#include "ui/startup/Main.h"

namespace battle_harness {

namespace {

int BagCount(const Save& save) {
  return static_cast<int>(save.propItems.size() + save.mijiItems.size() + save.gemstoneItems.size() +
                          save.equipItems.size());
}

int Remaining(const Battle& battle) {
  int left = static_cast<int>(battle.EnemiesQueueCount() + battle.Enemies().size());
  for (const EnemiesCommand& command : battle.EnemiesCommands()) left += command.Count;
  return left;
}

LevelRecord PlayLevel(World& world, const CampaignOptions& options, int levelId, int& reloads) {
  LevelRecord record;
  record.levelId = levelId;
  engine::GameRandom().Seed(options.seed + static_cast<uint64_t>(levelId));
  engine::CosmeticRandom().Seed(options.seed + static_cast<uint64_t>(levelId));
  Main::Existing()->BattleBegin(levelId, LevelItemType::关卡, BattleType::正常);
  Battle& battle = world.battle();
  const int spawns = Remaining(battle);
  while (record.frames < options.maxFramesPerBattle && record.outcome == Outcome::None) {
    world.Frame();
    ++record.frames;
    if (options.afterFrame) options.afterFrame(battle);
    record.outcome = world.outcome();
  }
  record.kills = spawns - Remaining(battle);
  record.picks = battle.Level();
  record.experience = static_cast<int>(std::ceil(battle.GetExperience()));
  record.jinqian = static_cast<int>(std::ceil(battle.GetJinqian()));
  record.digest = Digest(battle);
  Main::Existing()->BattleEnd();
  if (options.reloadBetweenBattles) {
    LoadResult loaded = SaveManager::Instance().Load();
    if (loaded.save) {
      GameManager::Instance().SetSave(std::move(loaded.save));
      ++reloads;
    }
  }
  const Save& save = world.save();
  record.jinqianAfter = save.jinqian;
  record.itemsAfter = BagCount(save);
  record.playerLevelAfter = save.player ? save.player->roleLevel : 0;
  record.currentLevelAfter = save.level;
  return record;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const LevelRecord& r) {
  const char* outcome = r.outcome == Outcome::Win ? "win" : r.outcome == Outcome::Loss ? "loss" : "none";
  return out << "level " << r.levelId << ": " << outcome << ", " << r.frames << " frames, " << r.kills
             << " kills, " << r.picks << " picks, +" << r.experience << " exp, +" << r.jinqian
             << " money; then " << r.jinqianAfter << " money, " << r.itemsAfter << " bag entries, hero level "
             << r.playerLevelAfter << ", current level " << r.currentLevelAfter;
}

CampaignResult PlayCampaign(const CampaignOptions& options) {
  CampaignResult result;
  SaveManager::Instance().SetFolder(platform::DataFolder(options.dataFolder));
  Options worldOptions;
  worldOptions.editSave = [](Save& save) { save.setting.autoZhaomu = true; };
  World world(worldOptions);
  if (!world.ok()) return result;
  for (int levelId = options.firstLevel; levelId <= options.lastLevel; ++levelId) {
    result.records.push_back(PlayLevel(world, options, levelId, result.reloads));
  }
  return result;
}

}  // namespace battle_harness
