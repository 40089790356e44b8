#include "ui/UiComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/ErrorWindow.h"
#include "ui/JoinWindow.h"
#include "ui/MenuWindow.h"
#include "ui/SaveWindow.h"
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
#include "ui/economy/AutoSellWindow.h"
#include "ui/economy/AutoZhaomuItem.h"
#include "ui/economy/AutoZhaomuWindow.h"
#include "ui/economy/BattleInfoWindow.h"
#include "ui/economy/DuihuanItem.h"
#include "ui/economy/DuihuanWindow.h"
#include "ui/economy/GiftWindow.h"
#include "ui/economy/ImportantLevelUpWindow.h"
#include "ui/economy/ImportantWindow.h"
#include "ui/economy/ItemWindow.h"
#include "ui/economy/KuojianItem.h"
#include "ui/economy/KuojianWindow.h"
#include "ui/economy/MessageItem.h"
#include "ui/economy/MessageWindow.h"
#include "ui/economy/SellAllWindow.h"
#include "ui/economy/SettingWindow.h"
#include "ui/economy/XunfangItem.h"
#include "ui/economy/XunfangWindow.h"
#include "ui/heroes/DuanzaoWindow.h"
#include "ui/heroes/EquipItemUI.h"
#include "ui/heroes/EquipListWindow.h"
#include "ui/heroes/EquipWindow.h"
#include "ui/heroes/SlotItem.h"
#include "ui/heroes/XiakeWindow.h"
#include "ui/heroes/XiangqianWindow.h"
#include "ui/heroes/XunlianItem.h"
#include "ui/heroes/XunlianLevelUpWindow.h"
#include "ui/heroes/XunlianWindow.h"
#include "ui/heroes/ZaichuWindow.h"
#include "ui/heroes/ZhenrongWindow.h"
#include "ui/level/EnemyItem.h"
#include "ui/level/JianghuItem.h"
#include "ui/level/JianghuWindow.h"
#include "ui/level/JoinXiakeItem.h"
#include "ui/level/JoinXiakeWindow.h"
#include "ui/level/LevelWindow.h"
#include "ui/level/RoleExperienceItem.h"
#include "ui/level/WinWindow.h"

void RegisterUiComponents() {
  RegisterBattleScreenComponents();
  engine::RegisterComponent<AtkTypeUI>("AtkTypeUI");
  engine::RegisterComponent<AutoSellWindow>("AutoSellWindow");
  engine::RegisterComponent<AutoZhaomuItem>("AutoZhaomuItem");
  engine::RegisterComponent<AutoZhaomuWindow>("AutoZhaomuWindow");
  engine::RegisterComponent<BattleInfoWindow>("BattleInfoWindow");
  engine::RegisterComponent<ConfirmWindow>("ConfirmWindow");
  engine::RegisterComponent<DialogWindow>("DialogWindow");
  engine::RegisterComponent<DuanzaoWindow>("DuanzaoWindow");
  engine::RegisterComponent<DuihuanItem>("DuihuanItem");
  engine::RegisterComponent<DuihuanWindow>("DuihuanWindow");
  engine::RegisterComponent<EnemyItem>("EnemyItem");
  engine::RegisterComponent<EquipItemUI>("EquipItemUI");
  engine::RegisterComponent<EquipListWindow>("EquipListWindow");
  engine::RegisterComponent<EquipWindow>("EquipWindow");
  engine::RegisterComponent<ErrorWindow>("ErrorWindow");
  engine::RegisterComponent<GenderTypeUI>("GenderTypeUI");
  engine::RegisterComponent<GetItemWindow>("GetItemWindow");
  engine::RegisterComponent<GiftWindow>("GiftWindow");
  engine::RegisterComponent<ImportantLevelUpWindow>("ImportantLevelUpWindow");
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
  engine::RegisterComponent<KuojianItem>("KuojianItem");
  engine::RegisterComponent<KuojianWindow>("KuojianWindow");
  engine::RegisterComponent<LevelWindow>("LevelWindow");
  engine::RegisterComponent<MainWindow>("MainWindow");
  engine::RegisterComponent<MenuWindow>("MenuWindow");
  engine::RegisterComponent<MessageItem>("MessageItem");
  engine::RegisterComponent<MessageWindow>("MessageWindow");
  engine::RegisterComponent<Nav>("Nav");
  engine::RegisterComponent<PromptItem>("PromptItem");
  engine::RegisterComponent<PromptWindow>("PromptWindow");
  engine::RegisterComponent<RewardItem>("RewardItem");
  engine::RegisterComponent<RoleExperienceItem>("RoleExperienceItem");
  engine::RegisterComponent<RoleItem>("RoleItem");
  engine::RegisterComponent<RoleListWindow>("RoleListWindow");
  engine::RegisterComponent<RoleWindow>("RoleWindow");
  engine::RegisterComponent<SaveWindow>("SaveWindow");
  engine::RegisterComponent<SelectLevelItem>("SelectLevelItem");
  engine::RegisterComponent<SelectLevelWindow>("SelectLevelWindow");
  engine::RegisterComponent<SellAllWindow>("SellAllWindow");
  engine::RegisterComponent<SettingWindow>("SettingWindow");
  engine::RegisterComponent<SkillDialogWindow>("SkillDialogWindow");
  engine::RegisterComponent<SkillItem>("SkillItem");
  engine::RegisterComponent<SlotItem>("SlotItem");
  engine::RegisterComponent<XiakeItem>("XiakeItem");
  engine::RegisterComponent<WinWindow>("WinWindow");
  engine::RegisterComponent<XiakeWindow>("XiakeWindow");
  engine::RegisterComponent<XiangqianWindow>("XiangqianWindow");
  engine::RegisterComponent<XunfangItem>("XunfangItem");
  engine::RegisterComponent<XunfangWindow>("XunfangWindow");
  engine::RegisterComponent<XunlianItem>("XunlianItem");
  engine::RegisterComponent<XunlianLevelUpWindow>("XunlianLevelUpWindow");
  engine::RegisterComponent<XunlianWindow>("XunlianWindow");
  engine::RegisterComponent<ZaichuWindow>("ZaichuWindow");
  engine::RegisterComponent<ZhenrongWindow>("ZhenrongWindow");
}
