#pragma once

#include <vector>

#include "battle/loop/BattleType.h"
#include "data/GameEnums.h"
#include "data/LevelItemData.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/level/EnemyItem.h"

// A main-line wave or a region before its battle: title, enemies and rewards; the battle button
// (a region asks to spend a challenge ticket) and, once cleared, the idle start after a rewarded
// video.
class LevelWindow : public UiComponent {
 public:
  static constexpr float ClearedBtnWidth = 300;
  static constexpr float UnclearedBtnWidth = 370;
  static constexpr float BtnHeight = 78;
  static constexpr float BtnY = 99;
  static constexpr float ClearedBtnX = -180;
  // The idle start waits this long after the video's reward.
  static constexpr float GuajiDelay = 0.1f;

  void Init();
  void Show(int levelId, LevelItemType levelItemType);
  void Hide();
  void Btn();
  void AdBtn();
  void GoBattle(BattleType battleType);

 private:
  // Enemies, title and whether the stage was cleared, for a region or a main-line wave.
  struct Stage {
    std::string title;
    const std::vector<LevelItemData>* enemies = nullptr;
    bool cleared = false;
  };
  Stage FindStage() const;
  void ShowButtons(bool cleared);
  void StartGuaji(int levelId, LevelItemType levelItemType);

  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Text> _desc;
  engine::Ref<engine::GameObject> _content;
  CellList<EnemyItem> _enemies{"Prefabs/UI/EnemyItem"};
  LevelItemType _levelItemType = LevelItemType::关卡;
  int _levelId = 0;
  engine::Ref<engine::RectTransform> _btnRectTransform;
  engine::Ref<engine::RectTransform> _adRectTransform;
  // A battle start is on its way (the idle start's delay): the buttons wait for it.
  bool _starting = false;
};
