#include "ui/UiComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/DuanzaoWindow.h"
#include "ui/DuihuanWindow.h"
#include "ui/EquipListWindow.h"
#include "ui/EquipWindow.h"
#include "ui/ErrorWindow.h"
#include "ui/ImportantWindow.h"
#include "ui/ItemWindow.h"
#include "ui/JoinWindow.h"
#include "ui/KuojianWindow.h"
#include "ui/MenuWindow.h"
#include "ui/MessageWindow.h"
#include "ui/SaveWindow.h"
#include "ui/SettingWindow.h"
#include "ui/XiakeWindow.h"
#include "ui/XunfangWindow.h"
#include "ui/XunlianWindow.h"
#include "ui/ZhenrongWindow.h"
#include "ui/base/MainWindow.h"
#include "ui/base/SelectLevelItem.h"
#include "ui/base/SelectLevelWindow.h"
#include "ui/battle/BattleScreenComponents.h"
#include "ui/common/AtkTypeUI.h"
#include "ui/common/ConfirmWindow.h"
#include "ui/common/DialogWindow.h"
#include "ui/common/GenderTypeUI.h"
#include "ui/common/GetItemWindow.h"
#include "ui/common/ItemDialogWindow.h"
#include "ui/common/ItemHelpWindow.h"
#include "ui/common/ItemItem.h"
#include "ui/common/ItemListWindow.h"
#include "ui/common/Nav.h"
#include "ui/common/PromptItem.h"
#include "ui/common/PromptWindow.h"
#include "ui/common/RewardItem.h"
#include "ui/common/RoleItem.h"
#include "ui/common/RoleListWindow.h"
#include "ui/common/RoleWindow.h"
#include "ui/common/SkillDialogWindow.h"
#include "ui/common/SkillItem.h"
#include "ui/common/XiakeItem.h"
#include "ui/economy/GiftWindow.h"
#include "ui/level/EnemyItem.h"
#include "ui/level/JianghuItem.h"
#include "ui/level/JianghuWindow.h"
#include "ui/level/JoinXiakeItem.h"
#include "ui/level/JoinXiakeWindow.h"
#include "ui/level/LevelWindow.h"

void RegisterUiComponents() {
  RegisterBattleScreenComponents();
  engine::RegisterComponent<AtkTypeUI>("AtkTypeUI");
  engine::RegisterComponent<ConfirmWindow>("ConfirmWindow");
  engine::RegisterComponent<DialogWindow>("DialogWindow");
  engine::RegisterComponent<DuanzaoWindow>("DuanzaoWindow");
  engine::RegisterComponent<DuihuanWindow>("DuihuanWindow");
  engine::RegisterComponent<EnemyItem>("EnemyItem");
  engine::RegisterComponent<EquipListWindow>("EquipListWindow");
  engine::RegisterComponent<EquipWindow>("EquipWindow");
  engine::RegisterComponent<ErrorWindow>("ErrorWindow");
  engine::RegisterComponent<GenderTypeUI>("GenderTypeUI");
  engine::RegisterComponent<GetItemWindow>("GetItemWindow");
  engine::RegisterComponent<GiftWindow>("GiftWindow");
  engine::RegisterComponent<ImportantWindow>("ImportantWindow");
  engine::RegisterComponent<ItemDialogWindow>("ItemDialogWindow");
  engine::RegisterComponent<ItemHelpWindow>("ItemHelpWindow");
  engine::RegisterComponent<ItemItem>("ItemItem");
  engine::RegisterComponent<ItemListWindow>("ItemListWindow");
  engine::RegisterComponent<ItemWindow>("ItemWindow");
  engine::RegisterComponent<JianghuItem>("JianghuItem");
  engine::RegisterComponent<JianghuWindow>("JianghuWindow");
  engine::RegisterComponent<JoinWindow>("JoinWindow");
  engine::RegisterComponent<JoinXiakeItem>("JoinXiakeItem");
  engine::RegisterComponent<JoinXiakeWindow>("JoinXiakeWindow");
  engine::RegisterComponent<KuojianWindow>("KuojianWindow");
  engine::RegisterComponent<LevelWindow>("LevelWindow");
  engine::RegisterComponent<MainWindow>("MainWindow");
  engine::RegisterComponent<MenuWindow>("MenuWindow");
  engine::RegisterComponent<MessageWindow>("MessageWindow");
  engine::RegisterComponent<Nav>("Nav");
  engine::RegisterComponent<PromptItem>("PromptItem");
  engine::RegisterComponent<PromptWindow>("PromptWindow");
  engine::RegisterComponent<RewardItem>("RewardItem");
  engine::RegisterComponent<RoleItem>("RoleItem");
  engine::RegisterComponent<RoleListWindow>("RoleListWindow");
  engine::RegisterComponent<RoleWindow>("RoleWindow");
  engine::RegisterComponent<SaveWindow>("SaveWindow");
  engine::RegisterComponent<SelectLevelItem>("SelectLevelItem");
  engine::RegisterComponent<SelectLevelWindow>("SelectLevelWindow");
  engine::RegisterComponent<SettingWindow>("SettingWindow");
  engine::RegisterComponent<SkillDialogWindow>("SkillDialogWindow");
  engine::RegisterComponent<SkillItem>("SkillItem");
  engine::RegisterComponent<XiakeItem>("XiakeItem");
  engine::RegisterComponent<XiakeWindow>("XiakeWindow");
  engine::RegisterComponent<XunfangWindow>("XunfangWindow");
  engine::RegisterComponent<XunlianWindow>("XunlianWindow");
  engine::RegisterComponent<ZhenrongWindow>("ZhenrongWindow");
}
