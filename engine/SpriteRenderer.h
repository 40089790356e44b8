#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

// A picture in the world (units, effects, projectiles), centred on its object and drawn through
// the camera at pixelsPerUnit. Renderers draw by sorting layer, then sorting order, then tree
// order; a layer name that is not in the list sorts as the first layer ("Default").
class SpriteRenderer : public Component {
 public:
  static constexpr float kPixelsPerUnit = 100;

  SpriteRenderer() : Component(Kind::SpriteRenderer) {}

  const std::optional<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  const std::string& sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string layer) { sortingLayer_ = std::move(layer); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }

  // Index of the sorting layer in the list.
  int sortingLayerIndex() const;

  void Configure(Properties& properties) override;

 private:
  std::optional<Sprite> sprite_;
  Color color_;
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
  bool flipX_ = false;
};

// The sorting layers, first drawn first. Starts as {"Default"}.
void SetSortingLayers(std::vector<std::string> layers);
const std::vector<std::string>& SortingLayers();

}  // namespace engine
