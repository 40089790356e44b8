#include "ui/BattleWindowView.h"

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
