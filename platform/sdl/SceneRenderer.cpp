#include "platform/sdl/SceneRenderer.h"

#include <cmath>

#include "engine/Screen.h"
#include "engine/Text.h"

namespace platform::sdl {
namespace {

constexpr SDL_Color kBackground{0, 0, 0, 255};
constexpr double kDegreesPerRadian = 57.29577951308232;

Fill FillOf(const engine::DrawItem& item) {
  if (!item.filled) return {};
  switch (item.fillMethod) {
    case engine::FillMethod::Horizontal:
      return {FillMethod::Horizontal, item.fillAmount, false};
    case engine::FillMethod::Vertical:
      return {FillMethod::Vertical, item.fillAmount, false};
    case engine::FillMethod::Radial360:
      return {FillMethod::Radial360, item.fillAmount, false};
  }
  return {};
}

// Where a y-up rectangle lands in SDL's y-down output: its unrotated box about the transformed
// centre, the clockwise angle, and whether it is mirrored.
struct Placement {
  SDL_FRect dest;
  double angle;
  bool mirrored;
};

Placement Place(const engine::Rect& local, const engine::Affine2& toScreen) {
  const engine::Affine2& t = toScreen;
  bool mirrored = t.a * t.d - t.b * t.c < 0;
  float scaleX = std::hypot(t.a, t.b);
  float scaleY = std::hypot(t.c, t.d);
  // A mirrored transform is a rotation of the x-flipped rectangle.
  double angle =
      mirrored ? -std::atan2(-t.b, -t.a) * kDegreesPerRadian : -std::atan2(t.b, t.a) * kDegreesPerRadian;
  engine::Vector2 centre = toScreen.Apply(local.center());
  float width = local.width * scaleX, height = local.height * scaleY;
  float screenHeight = static_cast<float>(engine::Screen::height());
  return {{centre.x - width / 2, screenHeight - centre.y - height / 2, width, height}, angle, mirrored};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, GameFont& font)
    : drawer_(renderer, font), layouts_(font) {}

void SceneRenderer::Draw() {
  Prepare();
  DrawPrepared();
}

const engine::DrawList& SceneRenderer::Prepare() {
  engine::BuildDrawList(list_);
  return list_;
}

void SceneRenderer::DrawPrepared() {
  drawer_.Clear(kBackground);
  clipSet_ = false;
  for (const engine::DrawItem& item : list_.items) {
    if (item.clip.width <= 0 || item.clip.height <= 0) continue;
    ApplyClip(item.clip);
    if (item.kind == engine::DrawItem::Kind::Text) {
      DrawText(item);
    } else {
      DrawPicture(item);
    }
  }
  drawer_.SetClip(nullptr);
  layouts_.EndFrame();
}

void SceneRenderer::ApplyClip(const engine::Rect& clip) {
  if (clipSet_ && clip == clip_) return;
  clip_ = clip;
  clipSet_ = true;
  float top = static_cast<float>(engine::Screen::height()) - clip.yMax();
  SDL_Rect pixels{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(top)),
                  static_cast<int>(std::ceil(clip.xMax()) - std::floor(clip.x)),
                  static_cast<int>(std::ceil(top + clip.height) - std::floor(top))};
  drawer_.SetClip(&pixels);
}

void SceneRenderer::DrawPicture(const engine::DrawItem& item) {
  // A world sprite without a picture draws nothing; a widget image without one is a plain box.
  if (item.kind == engine::DrawItem::Kind::Sprite && item.sprite == nullptr) return;
  Placement placement = Place(item.localRect, item.toScreen);
  const Texture* texture = item.sprite ? &drawer_.textures().Get(item.sprite->name) : nullptr;
  drawer_.DrawPicture(texture, placement.dest, ToSdlColor(item.color), FillOf(item), placement.angle,
                      placement.mirrored);
}

void SceneRenderer::DrawText(const engine::DrawItem& item) {
  const LaidOutText& layout = layouts_.Get(*item.text, item.localRect.width, item.localRect.height);
  if (layout.glyphs.empty()) return;
  engine::Vector2 topLeft = item.toScreen.Apply({item.localRect.x, item.localRect.yMax()});
  float scale = std::hypot(item.toScreen.c, item.toScreen.d);
  SDL_FPoint origin{topLeft.x, static_cast<float>(engine::Screen::height()) - topLeft.y};
  const std::string& preset = item.text->gradientPreset();
  const std::optional<Gradient>* gradient = preset.empty() ? nullptr : &drawer_.gradients().Get(preset);
  drawer_.DrawText(layout, origin, scale, item.text->fontSize(),
                   gradient && *gradient ? &**gradient : nullptr);
}

}  // namespace platform::sdl
