#pragma once

#include <SDL.h>

#include "engine/DrawList.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/TextLayoutCache.h"

namespace platform::sdl {

// Draws one frame of the engine's draw list, the same way for the window and the off-screen
// surface: world sprites through the main camera, then every canvas's widgets in sibling order,
// clipped by their masks. The output is engine::Screen's size.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, GameFont& font);

  // The frame as the tree stands: Prepare, then DrawPrepared.
  void Draw();
  // Builds the frame's draw list from the tree as it stands.
  const engine::DrawList& Prepare();
  // Draws the list the last Prepare built.
  void DrawPrepared();
  SdlDrawer& drawer() { return drawer_; }

 private:
  void DrawPicture(const engine::DrawItem& item);
  void DrawText(const engine::DrawItem& item);
  void ApplyClip(const engine::Rect& clip);

  SdlDrawer drawer_;
  TextLayoutCache layouts_;
  engine::DrawList list_;
  engine::Rect clip_;
  bool clipSet_ = false;
};

}  // namespace platform::sdl
