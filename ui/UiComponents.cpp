#include "ui/UiComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/AtkTypeUI.h"
#include "ui/BattleWindow.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogWindow.h"
#include "ui/DuanzaoWindow.h"
#include "ui/DuihuanWindow.h"
#include "ui/EquipListWindow.h"
#include "ui/EquipWindow.h"
#include "ui/ErrorWindow.h"
#include "ui/GenderTypeUI.h"
#include "ui/GetItemWindow.h"
#include "ui/ImportantWindow.h"
#include "ui/ItemDialogWindow.h"
#include "ui/ItemHelpWindow.h"
#include "ui/ItemListWindow.h"
#include "ui/ItemWindow.h"
#include "ui/JianghuWindow.h"
#include "ui/JoinWindow.h"
#include "ui/JoinXiakeWindow.h"
#include "ui/KuojianWindow.h"
#include "ui/LevelWindow.h"
#include "ui/MainWindow.h"
#include "ui/MenuWindow.h"
#include "ui/MessageWindow.h"
#include "ui/Nav.h"
#include "ui/PromptItem.h"
#include "ui/PromptWindow.h"
#include "ui/RoleListWindow.h"
#include "ui/RoleWindow.h"
#include "ui/SaveWindow.h"
#include "ui/SettingWindow.h"
#include "ui/SkillDialogWindow.h"
#include "ui/XiakeWindow.h"
#include "ui/XunfangWindow.h"
#include "ui/XunlianWindow.h"
#include "ui/ZhenrongWindow.h"

void RegisterUiComponents() {
  engine::RegisterComponent<AtkTypeUI>("AtkTypeUI");
  engine::RegisterComponent<BattleWindow>("BattleWindow");
  engine::RegisterComponent<ConfirmWindow>("ConfirmWindow");
  engine::RegisterComponent<DialogWindow>("DialogWindow");
  engine::RegisterComponent<DuanzaoWindow>("DuanzaoWindow");
  engine::RegisterComponent<DuihuanWindow>("DuihuanWindow");
  engine::RegisterComponent<EquipListWindow>("EquipListWindow");
  engine::RegisterComponent<EquipWindow>("EquipWindow");
  engine::RegisterComponent<ErrorWindow>("ErrorWindow");
  engine::RegisterComponent<GenderTypeUI>("GenderTypeUI");
  engine::RegisterComponent<GetItemWindow>("GetItemWindow");
  engine::RegisterComponent<ImportantWindow>("ImportantWindow");
  engine::RegisterComponent<ItemDialogWindow>("ItemDialogWindow");
  engine::RegisterComponent<ItemHelpWindow>("ItemHelpWindow");
  engine::RegisterComponent<ItemListWindow>("ItemListWindow");
  engine::RegisterComponent<ItemWindow>("ItemWindow");
  engine::RegisterComponent<JianghuWindow>("JianghuWindow");
  engine::RegisterComponent<JoinWindow>("JoinWindow");
  engine::RegisterComponent<JoinXiakeWindow>("JoinXiakeWindow");
  engine::RegisterComponent<KuojianWindow>("KuojianWindow");
  engine::RegisterComponent<LevelWindow>("LevelWindow");
  engine::RegisterComponent<MainWindow>("MainWindow");
  engine::RegisterComponent<MenuWindow>("MenuWindow");
  engine::RegisterComponent<MessageWindow>("MessageWindow");
  engine::RegisterComponent<Nav>("Nav");
  engine::RegisterComponent<PromptItem>("PromptItem");
  engine::RegisterComponent<PromptWindow>("PromptWindow");
  engine::RegisterComponent<RoleListWindow>("RoleListWindow");
  engine::RegisterComponent<RoleWindow>("RoleWindow");
  engine::RegisterComponent<SaveWindow>("SaveWindow");
  engine::RegisterComponent<SettingWindow>("SettingWindow");
  engine::RegisterComponent<SkillDialogWindow>("SkillDialogWindow");
  engine::RegisterComponent<XiakeWindow>("XiakeWindow");
  engine::RegisterComponent<XunfangWindow>("XunfangWindow");
  engine::RegisterComponent<XunlianWindow>("XunlianWindow");
  engine::RegisterComponent<ZhenrongWindow>("ZhenrongWindow");
}
