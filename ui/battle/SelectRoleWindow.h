#pragma once

#include <vector>

#include "ui/UiComponent.h"
#include "ui/battle/SelectRole.h"
#include "ui/common/CellList.h"

class BattleRole;

// The unit picker: when a tap on the field hits several units it lists them; the battle waits.
class SelectRoleWindow : public UiComponent {
 public:
  void Init();
  void Show(const std::vector<engine::Ref<BattleRole>>& battleRoles);
  void Close();
  void Hide();

 private:
  CellList<SelectRole> _selectRoles{"Prefabs/UI/SelectRole"};
};
