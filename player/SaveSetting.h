#pragma once

#include "data/GameEnums.h"

// The player's options.
struct Setting {
  // Do not fast-forward a battle until the first contact.
  bool cancelTrueBattle = false;
  bool autoLevelUp = false;
  bool showHp = false;
  bool showSkill = false;
  bool showDamage = false;
  bool autoZhaomu = false;
  // Item kinds ticked in the sell-all pop-up.
  bool sellAllProp = false;
  bool sellAllGemstone = false;
  bool sellAllMiji = false;
  bool sellAllEquip = false;
  // Qualities 0 to 5 ticked in the sell-all pop-up.
  bool sellAllLevel0 = false;
  bool sellAllLevel1 = false;
  bool sellAllLevel2 = false;
  bool sellAllLevel3 = false;
  bool sellAllLevel4 = false;
  bool sellAllLevel5 = false;
  // Equipment qualities 0 to 5 sold automatically when a battle pays out.
  bool autoSellLevel0 = false;
  bool autoSellLevel1 = false;
  bool autoSellLevel2 = false;
  bool autoSellLevel3 = false;
  bool autoSellLevel4 = false;
  bool autoSellLevel5 = false;
  ::EquipWindowSortType equipWindowSortType{};
  // Use a guard stone when strengthening.
  bool hujian = false;

  bool operator==(const Setting&) const = default;
};
