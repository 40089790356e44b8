#include "ui/battle/SelectRoleWindow.h"

#include "battle/loop/Battle.h"
#include "ui/battle/BattleScreen.h"

void SelectRoleWindow::Init() {
  _selectRoles.SetParent(FindChild("Content/ScrollView/Viewport/Content"));
  CheckTemplate(_selectRoles.templatePath());
  BindButton("Image", [this] { Close(); });
  BindButton("Content/Btn", [this] { Close(); });
  Hide();
}

void SelectRoleWindow::Show(const std::vector<engine::Ref<BattleRole>>& battleRoles) {
  _selectRoles.Prepare(battleRoles.size());
  for (size_t i = 0; i < battleRoles.size() && i < _selectRoles.size(); ++i)
    _selectRoles[i]->Show(battleRoles[i]);
  if (engine::Ref<Battle> battle = battle_screen::CurrentBattle()) battle->Pause();
  SetVisible(true);
}

void SelectRoleWindow::Close() {
  Hide();
  if (engine::Ref<Battle> battle = battle_screen::CurrentBattle()) battle->Continue();
}

void SelectRoleWindow::Hide() {
  SetVisible(false);
}
