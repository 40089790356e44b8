#include "ui/level/LevelWindow.h"

#include <algorithm>
#include <string>

#include "data/ItemManager.h"
#include "data/LevelManager.h"
#include "engine/Log.h"
#include "foundation/TimerMgr.h"
#include "foundation/ToponManager.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/startup/Main.h"

namespace {

constexpr const char* kGuajiText =
    "挂机模式：在战斗结束后会自动重新开始战斗，默认开启自动选择技能、自动招募、战斗加速功能。";

bool Contains(const std::vector<int32_t>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void LevelWindow::Init() {
  _text = FindChild<engine::Text>("Content/Title/Text");
  _desc = FindChild<engine::Text>("Content/BattleContent/BattleDesc");
  _content = FindChild("Content/EnemyContent/Content");
  _btnRectTransform = FindChild<engine::RectTransform>("Content/Btn");
  _adRectTransform = FindChild<engine::RectTransform>("Content/AdBtn");
  _enemies.SetParent(_content);
  CheckTemplate(_enemies.templatePath());
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Btn(); });
  BindButton("Content/AdBtn", [this] { AdBtn(); });
  Hide();
}

void LevelWindow::Show(int levelId, LevelItemType levelItemType) {
  _levelId = levelId;
  _levelItemType = levelItemType;
  const Stage stage = FindStage();
  if (_text) _text->SetText(stage.title);
  if (_desc) _desc->SetText(LevelManager::Instance().RewardTexts(levelItemType, levelId));
  const size_t count = stage.enemies ? stage.enemies->size() : 0;
  _enemies.Prepare(count);
  for (size_t i = 0; i < count && i < _enemies.size(); ++i) _enemies[i]->Show((*stage.enemies)[i]);
  ShowButtons(stage.cleared);
  SetVisible(true);
}

LevelWindow::Stage LevelWindow::FindStage() const {
  const LevelManager& levels = LevelManager::Instance();
  const Save* save = GameManager::Instance().Save();
  Stage stage;
  if (_levelItemType == LevelItemType::江湖) {
    const DungeonData* dungeon = levels.DungeonData(_levelId);
    stage.title = dungeon ? dungeon->DungeonName : std::string();
    stage.enemies = dungeon ? &dungeon->LevelItems : nullptr;
    stage.cleared = save && Contains(save->overJianghus, _levelId);
  } else {
    const LevelData* level = levels.LevelData(_levelId);
    stage.title = "第" + std::to_string(_levelId) + "波敌人";
    stage.enemies = level ? &level->LevelItems : nullptr;
    stage.cleared = save && Contains(save->overLevels, _levelId);
  }
  return stage;
}

void LevelWindow::ShowButtons(bool cleared) {
  if (_btnRectTransform) {
    _btnRectTransform->SetSize({cleared ? ClearedBtnWidth : UnclearedBtnWidth, BtnHeight});
    _btnRectTransform->SetAnchoredPosition({cleared ? ClearedBtnX : 0, BtnY});
  }
  if (_adRectTransform) _adRectTransform->owner().SetActive(cleared);
}

void LevelWindow::Hide() {
  SetVisible(false);
}

// The ticket is tested and spent by the battle.
void LevelWindow::Btn() {
  if (_starting) return;
  if (_levelItemType != LevelItemType::江湖) return GoBattle(BattleType::正常);
  const int tickets = GameManager::Instance().ItemCount(ItemManager::Instance().TiaozhanItemId());
  WindowManager::Instance().Confirm("需要消耗一张挑战帖，当前挑战帖数量：" + std::to_string(tickets),
                                    [self = engine::RefTo(this)](const std::any&) {
                                      if (self) self->GoBattle(BattleType::正常);
                                    });
}

void LevelWindow::AdBtn() {
  if (_starting) return;
  std::string text = kGuajiText;
  if (_levelItemType == LevelItemType::江湖) {
    const ItemManager& items = ItemManager::Instance();
    text += "自动消耗" + items.ItemNameWithColor(items.TiaozhanItemId());
  }
  WindowManager::Instance().Confirm(
      text, [self = engine::RefTo(this), levelId = _levelId, type = _levelItemType](const std::any&) {
        if (!self) return;
        ToponManager::Instance().ShowRewardAD([self, levelId, type] {
          if (self) self->StartGuaji(levelId, type);
        });
      });
}

void LevelWindow::StartGuaji(int levelId, LevelItemType levelItemType) {
  if (_starting) return;
  _starting = true;
  TimerMgr::Instance().ScheduleOnce(
      [self = engine::RefTo(this), levelId, levelItemType](const std::any&) {
        if (!self) return;
        self->_levelId = levelId;
        self->_levelItemType = levelItemType;
        self->GoBattle(BattleType::挂机);
      },
      GuajiDelay);
}

void LevelWindow::GoBattle(BattleType battleType) {
  _starting = false;
  engine::Ref<Main> main = Main::Existing();
  if (!main) {
    engine::LogError("level window: there is no main scene to fight in");
    return;
  }
  main->BattleBegin(_levelId, _levelItemType, battleType);
  Hide();
}
