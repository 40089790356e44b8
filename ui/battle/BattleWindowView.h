#pragma once

#include "battle/BattleView.h"

// The battle's view of the battle screen through the window facade: the screen opens and closes
// with the battle, the end of a battle goes back to the base screen, and an idle battle's summary
// and the heroes who joined open their pop-ups. What the screen shows inside comes with the battle
// screen itself. Does nothing harmful once the windows are gone.
class BattleWindowView : public BattleView {
 public:
  static BattleWindowView& Shared();

  void Show() override;
  void Hide() override;
  void BattleEnd() override;
  void ShowGuajiSummary(const std::string& summary) override;
  void ShowJoinXiake(const std::vector<JoinData>& joinDatas) override;
};
