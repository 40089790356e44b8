#pragma once

#include <string_view>
#include <vector>

#include "battle/progress/ChooseSkill.h"
#include "data/GameEnums.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/battle/BattleRoleIcon.h"
#include "ui/battle/BattleRoleWindow.h"
#include "ui/battle/BattleSkillUI.h"
#include "ui/battle/BattleSkillWindow.h"
#include "ui/battle/BuduiItem.h"
#include "ui/battle/DamageItem.h"
#include "ui/battle/DebuffItem.h"
#include "ui/battle/HpItem.h"
#include "ui/battle/ImportHp.h"
#include "ui/battle/LayerPlacement.h"
#include "ui/battle/SelectRoleWindow.h"
#include "ui/battle/SelectWindow.h"
#include "ui/battle/WidgetQueue.h"

class BattleRole;

// The overlay of a running battle: the experience strip with the speed, settings and chosen-skill
// buttons, the base's health bar, the hero icons, the recruit panel, the fast-forward panel, the
// floating layers (damage numbers, health bars, status icons, skill names) with their pools, and
// the battle's pop-ups. The battle calls it through its view; it answers through its buttons and
// two bus events.
class BattleWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
  void LateUpdate() override;

  // ---- experience strip, base, heroes, recruiting (BattleWindow.cpp) ----
  void RefreshJiasu();
  void CloseJiasuWindow();
  void RefreshChooseSkill();
  void RefreshBattleExperience(float value);
  void ImportHpFillAmount(float fill);
  void RefreshChooseBuduiWindow();
  // Applies the display settings to the layers; hideItems also clears what they turned off.
  void RefreshSettingResult(bool hideItems);
  void Jiasu();
  void Setting();
  void ChoosedSkill();

  // ---- pop-ups (BattleWindow.cpp) ----
  void ShowChooseSkill(const std::vector<::ChooseSkill>& chooseSkills, bool showAd);
  void HideChooseSkill();
  void ShowBattleRoleWindow(engine::Ref<BattleRole> battleRole);
  void ShowSelectRoleWindow(const std::vector<engine::Ref<BattleRole>>& battleRoles);
  void HideSelectRoleWindow();

  // ---- floating layers and their pools (BattleWindowFloating.cpp) ----
  // position: world position; value: already formatted.
  void ShowDamageItem(engine::Vector3 position, DamageItemType damageItemType, std::string_view value);
  void ShowSkill(const BattleRole& battleRole, std::string_view skillName);
  engine::Ref<HpItem> GetHpItem();
  void RecycleHpItem(engine::Ref<HpItem> hpItem);
  engine::Ref<DebuffItem> GetDebuffItem();
  void RecycleDebuffItem(engine::Ref<DebuffItem> debuffItem);
  void RecycleAllUI();
  // Called by the widgets when their time is up.
  void RecycleDamageItem(engine::Ref<DamageItem> damageItem);
  void RecycleSkillUI(engine::Ref<BattleSkillUI> battleSkillUI);

  // Where the widgets of each floating layer are put on screen.
  LayerPlacement& DamagePlacement() { return _damagePlacement; }
  LayerPlacement& HpPlacement() { return _hpPlacement; }
  LayerPlacement& DebuffPlacement() { return _debuffPlacement; }
  LayerPlacement& SkillPlacement() { return _skillPlacement; }

  size_t ParkedDamageItems() const { return _damageItems.size(); }
  size_t ParkedHpItems() const { return _hpItems.size(); }
  size_t ParkedDebuffItems() const { return _debuffItems.size(); }
  size_t ParkedSkillUIs() const { return _battleSkillUIs.size(); }

 private:
  void InitPopUps();
  bool PausingPopUpOpen() const;
  void LoadBuduiItems();
  void RecycleAllDamageItems();
  // Where three world points land on the health-bar layer. Units refresh their bars only when they
  // move; when this changes (the camera, the window's size or the layer moved), every bar is
  // placed again.
  struct FieldOnLayer {
    engine::Vector2 origin, right, up;
    bool operator==(const FieldOnLayer&) const = default;
  };
  FieldOnLayer HpFieldOnLayer();
  void RefreshAllHpItems();

  engine::Ref<engine::Text> _jiasuText;
  engine::Ref<engine::GameObject> _guajiTextObject;
  engine::Ref<engine::GameObject> _jiasuLock;
  engine::Ref<engine::Image> _experienceValue;
  engine::Ref<::ImportHp> _importHp;
  engine::Ref<::SelectWindow> _selectWindow;
  engine::Ref<::BattleRoleWindow> _battleRoleWindow;
  engine::Ref<::SelectRoleWindow> _selectRoleWindow;
  engine::Ref<::BattleSkillWindow> _battleSkillWindow;
  engine::Ref<engine::GameObject> _jiasuWindow;
  std::vector<engine::Ref<BattleRoleIcon>> _battleRoleIcons;
  WidgetQueue<DamageItem> _damageItems;
  engine::Ref<engine::GameObject> _damageTransform;
  WidgetQueue<HpItem> _hpItems;
  engine::Ref<engine::GameObject> _hpItemTransform;
  WidgetQueue<DebuffItem> _debuffItems;
  engine::Ref<engine::GameObject> _debuffTransform;
  WidgetQueue<BattleSkillUI> _battleSkillUIs;
  engine::Ref<engine::GameObject> _skillTransform;
  std::vector<engine::Ref<BuduiItem>> _buduiItems;
  engine::Ref<engine::GameObject> _buduiContent;
  engine::Ref<engine::Text> _buduiCount;
  engine::Ref<engine::Text> _jinqian;
  // Reused when a pause pop-up lists the battle's skills.
  std::vector<::ChooseSkill> _haloList;
  std::vector<::ChooseSkill> _chooseList;
  LayerPlacement _damagePlacement;
  LayerPlacement _hpPlacement;
  LayerPlacement _debuffPlacement;
  LayerPlacement _skillPlacement;
  FieldOnLayer _hpField;
  // Reused by the damage-number clearing and the health-bar placing.
  std::vector<engine::Ref<DamageItem>> _damageScratch;
  std::vector<engine::Ref<HpItem>> _hpScratch;
};
