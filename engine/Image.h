#pragma once

#include <optional>

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture in a widget rectangle, tinted by its colour. Without a sprite it draws a plain
// rectangle of its colour. When filled, only fillAmount (0 to 1) of it shows, from the left, the
// bottom, or clockwise from the top.
class Image : public Graphic {
 public:
  Image() : Graphic(Kind::Image) {}

  const std::optional<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Loads the picture by resource path; an unknown path leaves no sprite.
  void SetSprite(std::string_view path) { sprite_ = LoadSprite(path); }

  bool filled() const { return filled_; }
  void SetFilled(bool filled) { filled_ = filled; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);

  // Sizes the rectangle to the sprite's own size (nothing without a sprite).
  void SetNativeSize();

  void Configure(Properties& properties) override;

 private:
  std::optional<Sprite> sprite_;
  bool filled_ = false;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1;
};

}  // namespace engine
