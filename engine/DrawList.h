#pragma once

#include <cstdint>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/WidgetTree.h"

namespace engine {

class Text;

// What a back end draws in one frame, in drawing order: the world's sprites through the main
// camera, then every canvas's widgets. Pointers are valid until the tree next changes.
struct DrawItem {
  enum class Kind { Sprite, Image, Text };
  Kind kind = Kind::Image;
  Rect localRect;    // the item's rectangle in its own space
  Affine2 toScreen;  // own space to screen pixels (origin lower-left, y up)
  Rect clip;         // screen area the item is clipped to
  Color color;
  const Sprite* sprite = nullptr;  // null: a plain rectangle of the colour (images) or nothing
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  const Text* text = nullptr;  // Kind::Text: runs, size, alignment come from it
};

struct DrawList {
  std::vector<DrawItem> items;

  // BuildDrawList's working storage, kept with the list so that rebuilding a list every frame
  // allocates nothing once it has held the largest frame. Not part of the output.
  struct Scratch {
    struct SpriteKey {
      int layer;
      int order;
      uint32_t index;  // into sprites, in tree order
    };
    std::vector<DrawItem> sprites;
    std::vector<SpriteKey> spriteKeys;
    std::vector<WidgetEntry> widgets;
  };
  Scratch scratch;
};

// Fills the list from the current tree (reuses its storage and scratch).
void BuildDrawList(DrawList& list);

}  // namespace engine
