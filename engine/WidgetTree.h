#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Graphic;
class GameObject;

// One visible widget in draw order, with the screen rectangle it is clipped to.
struct WidgetEntry {
  Graphic* graphic = nullptr;
  Rect screenRect;   // bounding box of the widget's rectangle on screen
  Rect clip;         // intersection of the masks above it (the whole screen when none)
  Rect localRect;    // the RectTransform's rect()
  Affine2 toScreen;  // the object's LocalToWorld()
};

// Every active widget of every canvas in draw order: canvases in root order, then depth first,
// later siblings over earlier ones. Valid until the tree changes.
void CollectWidgets(std::vector<WidgetEntry>& out);

// The top-most raycast target under the point, or null.
Ref<GameObject> PickWidget(Vector2 screenPoint);

}  // namespace engine
