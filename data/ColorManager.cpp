#include "data/ColorManager.h"

#include <string>

#include "data/EnumNames.h"
#include "engine/ColorParse.h"

namespace {

constexpr int kDamageItemTypes = 14;

engine::Color Rgb(int red, int green, int blue) {
  return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
          static_cast<float>(blue) / 255.0f, 1.0f};
}

}  // namespace

ColorManager::ColorManager() {
  Init();
}

bool ColorManager::Init() {
  _damageColorGradients.clear();
  for (int i = 0; i < kDamageItemTypes; ++i) {
    auto type = static_cast<DamageItemType>(i);
    _damageColorGradients.emplace(type, "Fonts & Materials/" + std::string(EnumName(type)));
  }
  _itemLevel0 = "#2D2D2D";
  _itemLevel1 = "#245400";
  _itemLevel2 = "#001962";
  _itemLevel3 = "#390094";
  _itemLevel4 = "#FF7800";
  _itemLevel5 = "#B80001";
  _hpEnemy = Rgb(232, 84, 47);
  _hpActor = Rgb(86, 211, 73);
  _hpHelp = Rgb(246, 209, 63);
  _hpDu = Rgb(198, 76, 215);
  return true;
}

const std::string& ColorManager::LevelColorHtml(ItemLevel level) const {
  switch (level) {
    case ItemLevel::高级:
      return _itemLevel1;
    case ItemLevel::稀有:
      return _itemLevel2;
    case ItemLevel::珍贵:
      return _itemLevel3;
    case ItemLevel::绝世:
      return _itemLevel4;
    case ItemLevel::传说:
      return _itemLevel5;
    default:
      return _itemLevel0;
  }
}

engine::Color ColorManager::LevelColor(ItemLevel level) const {
  return HtmlToColor(LevelColorHtml(level));
}

engine::Color ColorManager::HtmlToColor(std::string_view text) {
  return engine::ParseHtmlColor(text).value_or(engine::Color{0, 0, 0, 0});
}

const std::string& ColorManager::GetColorGradient(DamageItemType damageItemType) const {
  static const std::string none;
  auto found = _damageColorGradients.find(damageItemType);
  return found == _damageColorGradients.end() ? none : found->second;
}

engine::Color ColorManager::HpColor(bool poisoned, Camp camp, bool reinforcement) const {
  if (poisoned) return _hpDu;
  if (camp == Camp::敌方) return _hpEnemy;
  if (reinforcement) return _hpHelp;
  return _hpActor;
}

const std::string& ColorManager::QianghuaColorHtml(int qianghuaLevel) {
  static const std::string kNone = "#000000", kGreen = "#108600", kBlue = "#335DDB", kPurple = "#7C37EB",
                           kPink = "#D73DF5", kOrange = "#B35F04", kRed = "#FF3D3E";
  if (qianghuaLevel <= 0) return kNone;
  if (qianghuaLevel <= 2) return kGreen;
  if (qianghuaLevel <= 5) return kBlue;
  if (qianghuaLevel <= 8) return kPurple;
  if (qianghuaLevel <= 10) return kPink;
  if (qianghuaLevel == 11) return kOrange;
  if (qianghuaLevel == 12) return kRed;
  return kPink;
}
