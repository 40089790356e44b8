/*
 * Shows a role's card with its badges and four skill slots. The two Show overloads differ in where
 * the skill ids come from, and both end in ShowRole, which looks up the other details by role id.
 * Init has to come first, because it finds the parts and prepares the badges and slots that
 * ShowRole fills.
 */
#include "ui/common/RoleWindow.h"

#include "data/MenpaiManager.h"
#include "data/RoleManager.h"
#include "ui/WindowManager.h"

void RoleWindow::Init() {
  _menpaiName = FindChild<engine::Text>("Content/Xiake/Menpai/Text");
  _xiakeImage = FindChild<engine::Image>("Content/Xiake/XiakeImage");
  _roleName = FindChild<engine::Text>("Content/Xiake/RoleName");
  _atkTypeUI = FindChild<AtkTypeUI>("Content/Xiake/AtkType");
  _genderTypeUI = FindChild<GenderTypeUI>("Content/Xiake/GenderType");
  _skillItem1 = FindChild<SkillItem>("Content/Xiake/Skill/SkillItem1");
  _skillItem2 = FindChild<SkillItem>("Content/Xiake/Skill/SkillItem2");
  _skillItem3 = FindChild<SkillItem>("Content/Xiake/Skill/SkillItem3");
  _skillItem4 = FindChild<SkillItem>("Content/Xiake/Skill/SkillItem4");
  if (_atkTypeUI) _atkTypeUI->Init();
  if (_genderTypeUI) _genderTypeUI->Init();
  // Goes over pointers to the four fields, so no Ref is copied, and a slot that was not found is
  // skipped.
  for (const engine::Ref<SkillItem>* slot : {&_skillItem1, &_skillItem2, &_skillItem3, &_skillItem4}) {
    if (*slot) (*slot)->Init();
  }
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
  Hide();
}

void RoleWindow::Show(int roleId) {
  const ::RoleData* row = RoleManager::Instance().RoleData(roleId);
  // A role id without a row gives four zeros, and SkillItem hides the icon for id 0, so the card
  // still opens with blank slots.
  ShowRole(roleId, row ? std::array<int, 4>{row->skill1, row->skill2, row->skill3, row->skill4}
                       : std::array<int, 4>{});
}

// The enemy's own skills; their levels are not shown.
void RoleWindow::Show(const LevelItemData& levelItem) {
  // Only the skills come from the level entry; name, picture and badges still follow RoleId.
  ShowRole(levelItem.RoleId,
           {levelItem.skillId1, levelItem.skillId2, levelItem.skillId3, levelItem.skillId4});
}

void RoleWindow::Hide() {
  SetVisible(false);
}

void RoleWindow::ShowRole(int roleId, const std::array<int, 4>& skillIds) {
  const RoleManager& roles = RoleManager::Instance();
  if (_menpaiName) _menpaiName->SetText(MenpaiManager::Instance().MenpaiName(roles.MenpaiId(roleId)));
  if (_roleName) _roleName->SetText(roles.RoleName(roleId));
  if (_xiakeImage) {
    _xiakeImage->SetSprite(roles.RoleSprite(roleId));
    _xiakeImage->SetNativeSize();
  }
  if (_atkTypeUI) _atkTypeUI->Show(roles.AtkType(roleId));
  if (_genderTypeUI) _genderTypeUI->Show(roles.Gender(roleId));
  // Kept in the order of skillIds, since slot k shows skillIds[k]; the two must have the same
  // length.
  const engine::Ref<SkillItem>* slots[] = {&_skillItem1, &_skillItem2, &_skillItem3, &_skillItem4};
  for (size_t k = 0; k < skillIds.size(); ++k) {
    // The action below copies this id because it runs on a later click, when the loop variable is
    // gone.
    const int skillId = skillIds[k];
    if (*slots[k])
      (*slots[k])->Show(skillId, false, [skillId] { WindowManager::Instance().SkillDialog(skillId, 1); });
  }
  SetVisible(true);
}
