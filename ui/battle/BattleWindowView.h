#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/loop/BattleView.h"

class BattleWindow;

// The battle's view of the battle screen: every operation goes to the canvas's BattleWindow
// through the window facade (the last result hidden when it opens); the end of a battle goes back to
// the base screen, and the result, an idle battle's summary and the heroes who joined open their
// pop-ups. Does nothing harmful once the
// windows are gone.
class BattleWindowView : public BattleView {
 public:
  static BattleWindowView& Shared();

  void Show() override;
  void Hide() override;
  void BattleEnd() override;

  void RefreshJiasu() override;
  void CloseJiasuWindow() override;
  void RefreshBattleExperience(float value) override;
  void RefreshChooseSkill() override;
  void ImportHpFillAmount(float fill) override;
  void RefreshChooseBuduiWindow() override;

  void ShowDamageItem(engine::Vector3 position, DamageItemType damageItemType,
                      std::string_view value) override;
  void ShowSkill(const BattleRole& battleRole, std::string_view skillName) override;

  BattleWidget GetHpItem() override;
  void RefreshHpItem(const BattleWidget& hpItem, const BattleRole& battleRole) override;
  void RecycleHpItem(const BattleWidget& hpItem) override;
  BattleWidget GetDebuffItem() override;
  void RefreshDebuffItem(const BattleWidget& debuffItem, engine::Vector3 position,
                         BuffType buffType) override;
  void RecycleDebuffItem(const BattleWidget& debuffItem) override;
  void RecycleAllUI() override;

  void RefreshBattleRoleLook(const BattleRole& battleRole) override;

  void ShowChooseSkill(const std::vector<ChooseSkill>& chooseSkills, bool showAd) override;
  void HideChooseSkill() override;
  void ShowBattleRoleWindow(engine::Ref<BattleRole> battleRole) override;
  void ShowSelectRoleWindow(const std::vector<engine::Ref<BattleRole>>& battleRoles) override;
  void HideSelectRoleWindow() override;

  void ShowBattleWin(BattleResult battleResult, int experience, int jinqian,
                     const std::vector<std::shared_ptr<Item>>& items,
                     const std::vector<BattleRoleExperience>& battleRoleExperiences) override;
  void ShowGuajiSummary(const std::string& summary) override;
  void ShowJoinXiake(const std::vector<JoinData>& joinDatas) override;

 private:
  // The canvas's battle screen; null once the windows are gone.
  static BattleWindow* Window();
};
