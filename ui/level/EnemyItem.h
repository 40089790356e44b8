#pragma once

#include "data/LevelItemData.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "ui/UiComponent.h"

// One spawn entry of a level: the enemy's portrait and boss mark; a click shows its card.
class EnemyItem : public UiComponent {
 public:
  void Init();
  void Show(const LevelItemData& levelItemData);
  void Click();

 private:
  LevelItemData _levelItemData;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::GameObject> _boss;
};
