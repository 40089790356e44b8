#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class LayoutDirection { Vertical, Horizontal, Grid };

// Places its active children one after another from the top-left corner of its rectangle: in a
// column, a row, or a grid of fixed cells filled row by row. With fitContent it also grows or
// shrinks its own rectangle to hold them (the content of a scroll view). Layouts are applied at
// the end of every frame, and by the test driver before it looks at the screen.
class LayoutGroup : public Component {
 public:
  LayoutDirection direction() const { return direction_; }
  void SetDirection(LayoutDirection direction) { direction_ = direction; }

  // Places the children now.
  void Apply();

  void Awake() override;
  void Configure(Properties& properties) override;

 private:
  LayoutDirection direction_ = LayoutDirection::Vertical;
  Vector2 spacing_;
  Vector2 cellSize_{100, 100};
  float padding_[4] = {0, 0, 0, 0};  // left, right, top, bottom
  int columns_ = 0;                  // grid: 0 fills the width
  bool fitContent_ = false;
};

// Applies every live layout group, inner ones first.
void RefreshLayouts();

}  // namespace engine
