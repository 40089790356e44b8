#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

// Puts the floating widgets of one layer at screen points. The layer's screen transform is read
// once a frame, so placing one of hundreds of widgets costs a few multiplications instead of a
// walk up the canvas. Widgets are anchored at the layer's centre.
class LayerPlacement {
 public:
  void SetLayer(engine::Ref<engine::GameObject> layer) {
    layer_ = layer;
    frame_ = -1;
  }
  // Moves the widget's pivot to the screen point; a widget outside a layer is placed the long way.
  void Place(engine::GameObject& widget, engine::Vector2 screen);
  // The anchored position that puts a widget's pivot at the screen point.
  engine::Vector2 AnchoredAt(engine::Vector2 screen);

 private:
  void Refresh();

  engine::Ref<engine::GameObject> layer_;
  int frame_ = -1;
  engine::Affine2 toLayer_;
  engine::Vector2 centre_;
};
