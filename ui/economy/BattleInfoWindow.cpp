#include "ui/economy/BattleInfoWindow.h"

#include "battle/loop/Battle.h"
#include "ui/startup/Main.h"

namespace {

engine::Ref<Battle> CurrentBattle() {
  engine::Ref<Main> main = Main::Existing();
  return main ? main->Battle() : nullptr;
}

}  // namespace

void BattleInfoWindow::Init() {
  BindButton("Image", [this] { Close(); });
  SetVisible(false);
}

void BattleInfoWindow::Show(bool isClose) {
  _isClose = isClose;
  if (engine::Ref<Battle> battle = CurrentBattle()) battle->Pause();
  SetVisible(true);
}

void BattleInfoWindow::Close() {
  if (engine::Ref<Battle> battle = CurrentBattle(); battle && _isClose) battle->Continue();
  SetVisible(false);
}
