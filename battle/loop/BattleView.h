#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/loop/BattleType.h"
#include "data/GameEnums.h"
#include "data/JoinData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class BattleRole;
struct ChooseSkill;
struct BattleRoleExperience;
struct Item;

// A pooled widget of the battle screen (a unit's HP bar or one of its status icons). The unit holds
// it between taking it from the screen and giving it back; the battle never looks inside.
using BattleWidget = engine::Ref<engine::Component>;

// How the battle talks to the battle screen. The screen sits above the battle, so it installs
// itself here at start-up; until then (and in headless runs) this base, which shows nothing, is
// used, and the battle plays the same. A screen overrides what it shows.
class BattleView {
 public:
  virtual ~BattleView() = default;

  // The screen as a whole.
  virtual void Show() {}
  virtual void Hide() {}
  // Main::BattleEnd: the battle could not start, or it is over and the player leaves it.
  virtual void BattleEnd() {}

  // Experience strip, speed button and fast-forward panel.
  virtual void RefreshJiasu() {}
  virtual void CloseJiasuWindow() {}
  virtual void RefreshBattleExperience(float /*value*/) {}
  // Hero icons with the levels chosen for them.
  virtual void RefreshChooseSkill() {}
  // Base unit health bar, fill 0..1.
  virtual void ImportHpFillAmount(float /*fill*/) {}
  // Troop and money counters of the recruit panel.
  virtual void RefreshChooseBuduiWindow() {}

  // One floating number or word at a world position; value is already formatted.
  virtual void ShowDamageItem(engine::Vector3 /*position*/, DamageItemType /*damageItemType*/,
                              std::string_view /*value*/) {}
  // A skill name over a unit.
  virtual void ShowSkill(const BattleRole& /*battleRole*/, std::string_view /*skillName*/) {}

  // HP bars: null when the screen has none to give.
  virtual BattleWidget GetHpItem() { return nullptr; }
  virtual void RefreshHpItem(const BattleWidget& /*hpItem*/, const BattleRole& /*battleRole*/) {}
  virtual void RecycleHpItem(const BattleWidget& /*hpItem*/) {}
  // Status icons: one per (unit, kind) pair; null when the screen has none to give.
  virtual BattleWidget GetDebuffItem() { return nullptr; }
  virtual void RefreshDebuffItem(const BattleWidget& /*debuffItem*/, engine::Vector3 /*position*/,
                                 BuffType /*buffType*/) {}
  virtual void RecycleDebuffItem(const BattleWidget& /*debuffItem*/) {}
  // Every floating widget back to its pool (battle set-up and close).
  virtual void RecycleAllUI() {}

  // What marks a unit on the field follows its side, kind and facing: called when one of them
  // changed, and on the unit's first frame.
  virtual void RefreshBattleRoleLook(const BattleRole& /*battleRole*/) {}

  // Pop-ups.
  virtual void ShowChooseSkill(const std::vector<ChooseSkill>& /*chooseSkills*/, bool /*showAd*/) {}
  virtual void HideChooseSkill() {}
  // The unit window; it pauses the battle.
  virtual void ShowBattleRoleWindow(engine::Ref<BattleRole> /*battleRole*/) {}
  virtual void ShowSelectRoleWindow(const std::vector<engine::Ref<BattleRole>>& /*battleRoles*/) {}
  virtual void HideSelectRoleWindow() {}
  virtual void ShowBattleWin(BattleResult /*battleResult*/, int /*experience*/, int /*jinqian*/,
                             const std::vector<std::shared_ptr<Item>>& /*items*/,
                             const std::vector<BattleRoleExperience>& /*battleRoleExperiences*/) {}
  // The short summary of an idle battle: a large dialog that closes itself after a while.
  virtual void ShowGuajiSummary(const std::string& /*summary*/) {}
  // Heroes that joined the player after a first clear.
  virtual void ShowJoinXiake(const std::vector<JoinData>& /*joinDatas*/) {}

  // Null restores the view that shows nothing. The installed object must outlive its installation.
  static void Install(BattleView* view);
  static BattleView& Current();
};
