#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/PointerHandlers.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // screen pixels, origin lower-left
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up, Cancel, Scroll };

// The object a press on `picked` goes to: the nearest one from it upwards that takes pointer
// downs, else the nearest that takes clicks; null when nothing does.
GameObject* PressTargetFor(GameObject* picked);

// Touches and widget pointers. Back ends (and the test driver) queue pointer events at any time on
// the main thread; the engine dispatches them in the input step of the next frame: picking,
// delivery to widget handlers and the touch list the game reads. A mouse is a touch with finger 0.
class Input {
 public:
  void QueuePointer(PointerAction action, Vector2 screenPosition, int fingerId = 0);
  // A mouse-wheel turn over a point, in notches (see ScrollHandler).
  void QueueScroll(Vector2 screenPosition, Vector2 wheelDelta);

  // The touches of this frame, in the order they began. A touch that begins and ends within one
  // frame is reported as Began in that frame and Ended in the next, so no tap is lost.
  static int touchCount();
  static Touch GetTouch(int index);
  // Whether the pointer with that finger id (the first touch for -1) is over a raycast widget.
  static bool IsPointerOverWidget(int fingerId = -1);

  // The input step of the frame loop.
  void Dispatch();

 private:
  struct Pointer {
    int fingerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Ref<GameObject> over;     // picked widget
    Ref<GameObject> pressed;  // the object that took the down (or would take the click)
    Ref<GameObject> dragging;
    bool dragStarted = false;
  };
  struct TouchRecord {
    Touch touch;
    bool endPending = false;
    bool began = false;  // began in the current frame
    bool overWidget = false;
  };
  struct Event {
    PointerAction action;
    Vector2 position;
    int fingerId;
    Vector2 wheelDelta;
  };

  void AgeTouches();
  void Handle(const Event& event);
  void Press(const Event& event);
  void Move(const Event& event);
  void Release(const Event& event, bool cancelled);
  void Scroll(const Event& event);
  // Delivers the move to the drag handler, starting the drag once past the threshold.
  void Drag(Pointer& pointer, Vector2 delta);
  void ChangeOver(Pointer& pointer, Ref<GameObject> now);
  Pointer* FindPointer(int fingerId);
  TouchRecord* FindTouch(int fingerId);

  std::vector<Event> queue_;
  std::vector<Event> dispatching_;
  std::vector<Pointer> pointers_;
  std::vector<TouchRecord> touches_;
};

}  // namespace engine
