#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "data/GameEnums.h"
#include "engine/Math.h"
#include "foundation/Singleton.h"

// Fixed colours of item qualities, health bars and strengthening levels, and the colour gradients of
// floating combat numbers.
class ColorManager : public Singleton<ColorManager> {
 public:
  ColorManager();

  // Sets the gradient resources and the fixed colours; nothing here can fail.
  bool Init();

  // "#RRGGBB" of a quality; 普通's colour for any value that is not 1-5.
  const std::string& LevelColorHtml(ItemLevel level) const;
  engine::Color LevelColor(ItemLevel level) const;
  // A colour text as a colour; all zeros when the text is no colour.
  static engine::Color HtmlToColor(std::string_view text);
  // The gradient resource of a floating-number kind ("Fonts & Materials/<kind>"); empty for a
  // value that names no kind.
  const std::string& GetColorGradient(DamageItemType damageItemType) const;
  // A unit's health bar: poisoned, else enemy, else reinforcement, else own side.
  engine::Color HpColor(bool poisoned, Camp camp, bool reinforcement) const;
  static const std::string& QianghuaColorHtml(int qianghuaLevel);

 private:
  std::unordered_map<DamageItemType, std::string> _damageColorGradients;
  std::string _itemLevel0;
  std::string _itemLevel1;
  std::string _itemLevel2;
  std::string _itemLevel3;
  std::string _itemLevel4;
  std::string _itemLevel5;
  engine::Color _hpEnemy;
  engine::Color _hpActor;
  engine::Color _hpHelp;
  engine::Color _hpDu;
};
