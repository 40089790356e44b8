#include "ui/BattleWindowView.h"

#include "engine/Ref.h"
#include "ui/WindowManager.h"
#include "ui/startup/Main.h"

BattleWindowView& BattleWindowView::Shared() {
  static BattleWindowView view;
  return view;
}

void BattleWindowView::Show() {
  engine::Ref<WindowManager> windows = WindowManager::Existing();
  if (!windows) return;
  if (engine::Ref<WinWindow> result = windows->WinWindow()) result->Hide();
  windows->BattleWindowShow();
}

void BattleWindowView::Hide() {
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) windows->BattleWindwoHide();
}

void BattleWindowView::BattleEnd() {
  if (engine::Ref<Main> main = Main::Existing()) main->BattleEnd();
}

void BattleWindowView::ShowBattleWin(BattleResult battleResult, int experience, int jinqian,
                                     const std::vector<std::shared_ptr<Item>>& items,
                                     const std::vector<BattleRoleExperience>& battleRoleExperiences) {
  engine::Ref<WindowManager> windows = WindowManager::Existing();
  if (engine::Ref<WinWindow> result = windows ? windows->WinWindow() : nullptr)
    result->Show(battleResult, experience, jinqian, items, battleRoleExperiences);
}

void BattleWindowView::ShowGuajiSummary(const std::string& summary) {
  constexpr float kSummarySeconds = 10;
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) {
    windows->Dialog(summary, DialogType::Big, engine::TextAnchor::MiddleCenter, {}, kSummarySeconds);
  }
}

void BattleWindowView::ShowJoinXiake(const std::vector<JoinData>& joinDatas) {
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) windows->JoinXiakeWindow(joinDatas);
}
