#pragma once

#include <vector>

#include "battle/progress/ChooseSkill.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/battle/ChooseSkillItem.h"

// The level-up choice: up to three offers as cards, and a re-roll paid with a rewarded video. It
// closes only through a pick; the battle waits meanwhile.
class SelectWindow : public UiComponent {
 public:
  void Init();
  void Show(const std::vector<::ChooseSkill>& chooseSkills, bool showAd);
  void Hide();
  void HideAllChooseSkillItems();
  void ResetBtn();
  void RefreshChooseSkillItemsAction();

 private:
  engine::Ref<engine::Text> _resetText;
  std::vector<engine::Ref<ChooseSkillItem>> _chooseSkillItems;
  engine::Ref<engine::GameObject> _adObject;
};
