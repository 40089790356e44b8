#include "ui/startup/GameComponents.h"

#include "battle/loop/Battle.h"
#include "engine/ComponentRegistry.h"
#include "foundation/ButtonPress.h"
#include "ui/UiComponents.h"
#include "ui/startup/Boot.h"
#include "ui/startup/Main.h"

void RegisterGameComponents() {
  RegisterFoundationComponents();
  RegisterBattleComponents();
  RegisterUiComponents();
  engine::RegisterComponent<Boot>("Boot");
  engine::RegisterComponent<Main>("Main");
}
