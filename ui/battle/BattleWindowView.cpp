#include "ui/battle/BattleWindowView.h"

#include "engine/Ref.h"
#include "ui/WindowManager.h"
#include "ui/startup/Main.h"

BattleWindowView& BattleWindowView::Shared() {
  static BattleWindowView view;
  return view;
}

void BattleWindowView::Show() {
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) windows->BattleWindowShow();
}

void BattleWindowView::Hide() {
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) windows->BattleWindwoHide();
}

void BattleWindowView::BattleEnd() {
  if (engine::Ref<Main> main = Main::Existing()) main->BattleEnd();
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
