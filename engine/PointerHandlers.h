#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int fingerId = 0;
  Vector2 position;       // screen pixels
  Vector2 pressPosition;  // where the pointer went down
};

// Widget components implement the events they want. Down goes to the nearest object up from the
// picked widget that handles it; up goes to the object that took the down; click follows when
// the pointer comes up over the same object it went down on; exit goes to every handler the
// pointer leaves, also when a touch ends.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};

// Drags go to the nearest handler up from where the pointer went down (a scroll view). A press
// becomes a drag once the pointer has moved kDragThreshold pixels from where it went down; from
// then on the press clicks nothing, so scrolling a list never taps the cell under the finger.
// The first OnDrag carries the whole movement since the press.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData& event, Vector2 screenDelta) = 0;
  // Also when the touch is cancelled.
  virtual void OnEndDrag(const PointerEventData&) {}
};

inline constexpr float kDragThreshold = 10;

// Mouse-wheel turns go to the nearest handler up from the widget under the pointer. The delta is
// in wheel notches: y > 0 away from the user (scroll up), x > 0 to the right.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& event, Vector2 wheelDelta) = 0;
};

}  // namespace engine
