#include "engine/SpriteRenderer.h"

#include <algorithm>

#include "engine/Properties.h"

namespace engine {
namespace {

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}

}  // namespace

void SetSortingLayers(std::vector<std::string> layers) {
  if (layers.empty()) layers.push_back("Default");
  Layers() = std::move(layers);
}

const std::vector<std::string>& SortingLayers() {
  return Layers();
}

int SpriteRenderer::sortingLayerIndex() const {
  const auto& layers = Layers();
  auto it = std::find(layers.begin(), layers.end(), sortingLayer_);
  return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

void SpriteRenderer::Configure(Properties& properties) {
  std::string path;
  if (properties.Read("sprite", path)) sprite_ = LoadSprite(path);
  properties.Read("color", color_);
  properties.Read("sortingLayer", sortingLayer_);
  properties.Read("sortingOrder", sortingOrder_);
  properties.Read("flipX", flipX_);
}

}  // namespace engine
