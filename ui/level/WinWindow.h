#pragma once

#include <memory>
#include <vector>

#include "battle/loop/BattleType.h"
#include "battle/progress/BattleRoleExperience.h"
#include "data/Item.h"
#include "engine/GameObject.h"
#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/common/RewardItem.h"
#include "ui/level/RoleExperienceItem.h"

// The result of a normal battle: won or lost, the experience, money and items gained, and each
// hero's progress. Closing it leaves the battle for the base screen.
class WinWindow : public UiComponent {
 public:
  void Init();
  void Show(BattleResult battleResult, int experience, int jinqian,
            const std::vector<std::shared_ptr<Item>>& items,
            const std::vector<BattleRoleExperience>& battleRoleExperiences);
  void Hide();
  void Close();

 private:
  void ShowRewards(int experience, int jinqian, const std::vector<std::shared_ptr<Item>>& items);
  void ShowExperiences(const std::vector<BattleRoleExperience>& battleRoleExperiences);

  CellList<RewardItem> _rewardItems{"Prefabs/UI/RewardItem"};
  std::vector<engine::Ref<RoleExperienceItem>> _roleExperienceItems;
  engine::Ref<engine::GameObject> _content;
  engine::Ref<engine::GameObject> _winObject;
  engine::Ref<engine::GameObject> _failObject;
};
