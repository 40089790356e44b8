#pragma once

#include <array>
#include <string>

#include "data/GameEnums.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/battle/BattleSkillItem.h"
#include "ui/common/AtkTypeUI.h"
#include "ui/common/GenderTypeUI.h"

class BattleRole;

// The unit detail of a battle: portrait, sect, weapon family, gender, name, skills, talents, live
// attributes, buffs and the halos that reach the unit; an own-side unit can be recalled. A
// snapshot taken when it opens; the battle stays paused until it closes.
class BattleRoleWindow : public UiComponent {
 public:
  static constexpr float kFenshenAlpha = 0.6f;
  static constexpr float kInvisibleAlpha = 0.2f;

  void Init();
  // Nothing happens for a unit that is gone.
  void Show(engine::Ref<BattleRole> battleRole);
  void Close();
  void Hide();
  void RemoveBtn();
  void Talent();
  void Talent2();
  void HideAllBattleSkillItems();
  void CreateBuffState(BuffType buffType, int value);
  void CreateHaloState(int skillId, int lv);

  // The first attribute column (HP to critical rating) and the second, one line each.
  static std::string AttrText1(const BattleRole& battleRole);
  static std::string AttrText2(const BattleRole& battleRole);

 private:
  void ShowPortrait(const BattleRole& battleRole);
  void ShowSkills(const BattleRole& battleRole);
  void ShowTalents(const BattleRole& battleRole);
  void ShowBuffs(const BattleRole& battleRole);
  void ShowHalos(const BattleRole& battleRole);
  static int PlayerTalentId();

  engine::Ref<BattleRole> _battleRole;
  engine::Ref<engine::Image> _xiakeImage;
  engine::Ref<engine::Text> _menpaiName;
  engine::Ref<AtkTypeUI> _atkTypeUI;
  engine::Ref<GenderTypeUI> _genderTypeUI;
  std::array<engine::Ref<BattleSkillItem>, 5> _skillItems;
  engine::Ref<engine::Text> _talentText1;
  engine::Ref<engine::Text> _talentText2;
  engine::Ref<engine::GameObject> _talent2;
  engine::Ref<engine::Text> _text1;
  engine::Ref<engine::Text> _text2;
  engine::Ref<engine::GameObject> _buff;
  engine::Ref<engine::GameObject> _halo;
  engine::Ref<engine::Text> _fenshen;
  engine::Ref<engine::GameObject> _removeBtn;
};
