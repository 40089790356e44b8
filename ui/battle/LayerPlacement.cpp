#include "ui/battle/LayerPlacement.h"

#include "engine/RectTransform.h"
#include "engine/Time.h"

void LayerPlacement::Refresh() {
  if (frame_ == engine::Time::frameCount()) return;
  frame_ = engine::Time::frameCount();
  toLayer_ = {};
  centre_ = {};
  if (!layer_) return;
  if (!layer_->LocalToWorld().Invert(toLayer_)) toLayer_ = {};
  if (engine::RectTransform* rect = layer_->rectTransform()) centre_ = rect->rect().center();
}

engine::Vector2 LayerPlacement::AnchoredAt(engine::Vector2 screen) {
  Refresh();
  return toLayer_.Apply(screen) - centre_;
}

void LayerPlacement::Place(engine::GameObject& widget, engine::Vector2 screen) {
  engine::RectTransform* rect = widget.rectTransform();
  if (!rect || !layer_ || widget.parent() != layer_) {
    const engine::Vector3 at = widget.position();
    widget.SetPosition({screen.x, screen.y, at.z});
    return;
  }
  rect->SetAnchoredPosition(AnchoredAt(screen));
}
