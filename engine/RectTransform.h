#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// The layout rectangle of a widget, relative to its parent's rectangle: anchors (fractions of the
// parent's rectangle), pivot (fraction of its own), anchored position (pivot from the anchor
// reference point) and size delta (size beyond the anchors' span). Design units of the canvas.
// An object with a RectTransform takes its local position from these values.
class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 value) { anchorMin_ = value; }
  void SetAnchorMax(Vector2 value) { anchorMax_ = value; }
  void SetPivot(Vector2 value) { pivot_ = value; }
  void SetAnchoredPosition(Vector2 value) { anchoredPosition_ = value; }
  void SetSizeDelta(Vector2 value) { sizeDelta_ = value; }

  // The rectangle's size, and the rectangle in its own local space (the pivot at the origin).
  Vector2 size() const;
  Rect rect() const;
  // Keep the anchors; change the size delta so that the size becomes the one given.
  void SetSize(Vector2 size);
  void SetWidth(float width);
  void SetHeight(float height);

  // The bounding box of the rectangle on screen, in pixels.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vector2 point) const;

  // Used by GameObject: the pivot's position in the parent's local space.
  Vector2 LocalPosition() const;
  void SetLocalPosition(Vector2 position);

  // For walks down the tree that already hold the parent's rect() (null when the parent has no
  // RectTransform): the same values as size(), rect() and LocalPosition() without walking up.
  Vector2 SizeWithin(const Rect* parent) const;
  Rect RectWithin(const Rect* parent) const;
  Vector2 LocalPositionWithin(const Rect* parent) const;
  // The bounding box on screen of a local rectangle (what ScreenRect() gives for rect()).
  static Rect ScreenBounds(const Affine2& toScreen, Rect local);

  void Configure(Properties& properties) override;

 private:
  Vector2 AnchorReference(const Rect* parent) const;
  // The parent's size and rectangle, or nothing when the parent is not laid out.
  bool ParentRect(Rect& out) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
