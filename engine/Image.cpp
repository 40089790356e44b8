#include "engine/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Properties.h"
#include "engine/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) amount = 0;
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  if (RectTransform* rect = owner().rectTransform()) rect->SetSize(sprite_->size);
}

void Image::Configure(Properties& properties) {
  Graphic::Configure(properties);
  std::string path;
  if (properties.Read("sprite", path)) sprite_ = LoadSprite(path);
  properties.Read("filled", filled_);
  int method = 0;
  if (properties.ReadChoice("fillMethod", {"horizontal", "vertical", "radial"}, method)) {
    fillMethod_ = static_cast<FillMethod>(method);
  }
  float amount = fillAmount_;
  if (properties.Read("fillAmount", amount)) SetFillAmount(amount);
}

}  // namespace engine
