#include "ui/battle/BattleScreenComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/battle/BattleRoleIcon.h"
#include "ui/battle/BattleRoleMark.h"
#include "ui/battle/BattleRoleWindow.h"
#include "ui/battle/BattleSkillItem.h"
#include "ui/battle/BattleSkillUI.h"
#include "ui/battle/BattleSkillWindow.h"
#include "ui/battle/BattleWindow.h"
#include "ui/battle/BuduiItem.h"
#include "ui/battle/BuffState.h"
#include "ui/battle/ChooseSkillItem.h"
#include "ui/battle/DamageItem.h"
#include "ui/battle/DebuffItem.h"
#include "ui/battle/EffectBoxMark.h"
#include "ui/battle/HaloChooseed.h"
#include "ui/battle/HpItem.h"
#include "ui/battle/ImportHp.h"
#include "ui/battle/SelectRole.h"
#include "ui/battle/SelectRoleWindow.h"
#include "ui/battle/SelectWindow.h"
#include "ui/battle/SkillChoosed.h"
#include "ui/battle/SkillState.h"

void RegisterBattleScreenComponents() {
  engine::RegisterComponent<BattleRoleIcon>("BattleRoleIcon");
  engine::RegisterComponent<BattleRoleMark>("BattleRoleMark");
  engine::RegisterComponent<BattleRoleWindow>("BattleRoleWindow");
  engine::RegisterComponent<BattleSkillItem>("BattleSkillItem");
  engine::RegisterComponent<BattleSkillUI>("BattleSkillUI");
  engine::RegisterComponent<BattleSkillWindow>("BattleSkillWindow");
  engine::RegisterComponent<BattleWindow>("BattleWindow");
  engine::RegisterComponent<BuduiItem>("BuduiItem");
  engine::RegisterComponent<BuffState>("BuffState");
  engine::RegisterComponent<ChooseSkillItem>("ChooseSkillItem");
  engine::RegisterComponent<DamageItem>("DamageItem");
  engine::RegisterComponent<DebuffItem>("DebuffItem");
  engine::RegisterComponent<EffectBoxMark>("EffectBoxMark");
  engine::RegisterComponent<HaloChooseed>("HaloChooseed");
  engine::RegisterComponent<HpItem>("HpItem");
  engine::RegisterComponent<ImportHp>("ImportHp");
  engine::RegisterComponent<SelectRole>("SelectRole");
  engine::RegisterComponent<SelectRoleWindow>("SelectRoleWindow");
  engine::RegisterComponent<SelectWindow>("SelectWindow");
  engine::RegisterComponent<SkillChoosed>("SkillChoosed");
  engine::RegisterComponent<SkillState>("SkillState");
}
