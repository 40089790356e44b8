#pragma once

#include <memory>

#include "data/Item.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// One reward: an item, money or experience, with its count and name. A click shows the item's
// detail (without selling or locking) or says how much was gained.
class RewardItem : public UiComponent {
 public:
  enum class RewardItemType { 物品 = 0, 经验 = 1, 元宝 = 2 };

  void Init();
  void Show(std::shared_ptr<Item> item);
  void ShowJinqian(int jinqian);
  void ShowExperience(int experience);
  void RewardItemClick();

  RewardItemType rewardItemType() const { return _rewardItemType; }

 private:
  void ShowAmount(RewardItemType type, int value, const std::string& icon, const char* name);

  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _count;
  engine::Ref<engine::Text> _itemName;
  std::shared_ptr<Item> _item;
  int _value = 0;
  RewardItemType _rewardItemType = RewardItemType::物品;
};
