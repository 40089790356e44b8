#include "engine/Input.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/WidgetTree.h"

namespace engine {
namespace {

template <class Handler>
Handler* HandlerOn(GameObject& object) {
  for (const auto& component : object.components()) {
    if (!component->awoken()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component.get())) return handler;
  }
  return nullptr;
}

// The nearest object from start upwards with a component of Handler.
template <class Handler>
GameObject* HandlerObject(GameObject* start) {
  for (GameObject* node = start; node; node = node->parentObject()) {
    if (HandlerOn<Handler>(*node)) return node;
  }
  return nullptr;
}

// Calls every Handler component of the object (they may destroy it, so the list is snapshotted).
template <class Handler, class Call>
void Deliver(GameObject* object, Call&& call) {
  if (!object) return;
  std::vector<Ref<Component>> targets;
  for (const auto& component : object->components()) {
    if (component->awoken() && dynamic_cast<Handler*>(component.get())) targets.emplace_back(component.get());
  }
  for (const Ref<Component>& target : targets) {
    Component* component = target.get();
    if (!component || !component->owner().activeInHierarchy()) continue;
    BusyScope busy(component->owner());
    call(*dynamic_cast<Handler*>(component));
  }
}

}  // namespace

GameObject* PressTargetFor(GameObject* picked) {
  GameObject* target = HandlerObject<PointerDownHandler>(picked);
  return target ? target : HandlerObject<PointerClickHandler>(picked);
}

void Input::QueuePointer(PointerAction action, Vector2 screenPosition, int fingerId) {
  queue_.push_back({action, screenPosition, fingerId, {}});
}

void Input::QueueScroll(Vector2 screenPosition, Vector2 wheelDelta) {
  queue_.push_back({PointerAction::Scroll, screenPosition, 0, wheelDelta});
}

int Input::touchCount() {
  return static_cast<int>(Engine::Current().input().touches_.size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = Engine::Current().input().touches_;
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<size_t>(index)].touch;
}

bool Input::IsPointerOverWidget(int fingerId) {
  Input& input = Engine::Current().input();
  if (fingerId < 0) return !input.touches_.empty() && input.touches_.front().overWidget;
  const TouchRecord* record = input.FindTouch(fingerId);
  return record && record->overWidget;
}

void Input::Dispatch() {
  AgeTouches();
  dispatching_.swap(queue_);
  for (const Event& event : dispatching_) Handle(event);
  dispatching_.clear();
}

void Input::AgeTouches() {
  std::erase_if(touches_, [](const TouchRecord& r) {
    return !r.endPending && (r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled);
  });
  for (TouchRecord& record : touches_) {
    record.began = false;
    if (record.endPending) {
      record.endPending = false;
      record.touch.phase = TouchPhase::Ended;
    } else {
      record.touch.phase = TouchPhase::Stationary;
    }
  }
}

Input::Pointer* Input::FindPointer(int fingerId) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [&](const Pointer& p) { return p.fingerId == fingerId; });
  return it == pointers_.end() ? nullptr : &*it;
}

Input::TouchRecord* Input::FindTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TouchRecord& r) {
    return r.touch.fingerId == fingerId && !(r.touch.phase == TouchPhase::Ended && !r.endPending);
  });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::Handle(const Event& event) {
  switch (event.action) {
    case PointerAction::Down:
      Press(event);
      break;
    case PointerAction::Move:
      Move(event);
      break;
    case PointerAction::Up:
      Release(event, false);
      break;
    case PointerAction::Cancel:
      Release(event, true);
      break;
    case PointerAction::Scroll:
      Scroll(event);
      break;
  }
}

void Input::Press(const Event& event) {
  if (FindPointer(event.fingerId)) Release(event, true);  // a lost up: finish the old press first
  Ref<GameObject> over = PickWidget(event.position);
  touches_.push_back({Touch{event.fingerId, event.position, TouchPhase::Began}, false, true, bool(over)});
  InputField::FocusMovesTo(over.get());
  pointers_.push_back({event.fingerId, event.position, event.position, over, nullptr, nullptr, false});
  PointerEventData data{event.fingerId, event.position, event.position};
  GameObject* downTarget = HandlerObject<PointerDownHandler>(over.get());
  Deliver<PointerDownHandler>(downTarget, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
  GameObject* pressed = PressTargetFor(over.get());
  Ref<GameObject> dragging = HandlerObject<DragHandler>(over.get());
  if (Pointer* pointer = FindPointer(event.fingerId)) {
    pointer->pressed = pressed;
    pointer->dragging = dragging;
  }
}

void Input::Move(const Event& event) {
  Pointer* pointer = FindPointer(event.fingerId);
  if (!pointer) return;
  Vector2 delta = event.position - pointer->position;
  pointer->position = event.position;
  if (TouchRecord* record = FindTouch(event.fingerId)) {
    record->touch.position = event.position;
    if (!record->began) record->touch.phase = TouchPhase::Moved;
  }
  Ref<GameObject> over = PickWidget(event.position);
  if (TouchRecord* record = FindTouch(event.fingerId)) record->overWidget = bool(over);
  ChangeOver(*pointer, over);
  if (Pointer* again = FindPointer(event.fingerId); again && again->dragging) Drag(*again, delta);
}

void Input::Drag(Pointer& pointer, Vector2 delta) {
  PointerEventData data{pointer.fingerId, pointer.position, pointer.pressPosition};
  if (!pointer.dragStarted) {
    const Vector2 moved = pointer.position - pointer.pressPosition;
    if (moved.x * moved.x + moved.y * moved.y < kDragThreshold * kDragThreshold) return;
    pointer.dragStarted = true;
    delta = moved;
    Ref<GameObject> dragging = pointer.dragging;
    Deliver<DragHandler>(dragging.get(), [&](DragHandler& h) { h.OnBeginDrag(data); });
  }
  Ref<GameObject> dragging = pointer.dragging;
  Deliver<DragHandler>(dragging.get(), [&](DragHandler& h) { h.OnDrag(data, delta); });
}

void Input::Scroll(const Event& event) {
  Ref<GameObject> over = PickWidget(event.position);
  GameObject* target = HandlerObject<ScrollHandler>(over.get());
  PointerEventData data{event.fingerId, event.position, event.position};
  Deliver<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(data, event.wheelDelta); });
}

void Input::ChangeOver(Pointer& pointer, Ref<GameObject> now) {
  GameObject* old = pointer.over.get();
  PointerEventData data{pointer.fingerId, pointer.position, pointer.pressPosition};
  pointer.over = now;
  if (old == now.get()) return;
  // Exit goes to every object the pointer left: the old one and its ancestors that are not also
  // above the new one.
  std::vector<Ref<GameObject>> left;
  for (GameObject* node = old; node; node = node->parentObject()) {
    if (now && now->IsChildOf(*node)) break;
    left.emplace_back(node);
  }
  for (const Ref<GameObject>& object : left) {
    Deliver<PointerExitHandler>(object.get(), [&](PointerExitHandler& h) { h.OnPointerExit(data); });
  }
}

void Input::Release(const Event& event, bool cancelled) {
  Pointer* pointer = FindPointer(event.fingerId);
  if (!pointer) return;
  pointer->position = event.position;
  Pointer released = *pointer;
  std::erase_if(pointers_, [&](const Pointer& p) { return p.fingerId == event.fingerId; });
  if (TouchRecord* record = FindTouch(event.fingerId)) {
    record->touch.position = event.position;
    if (record->began) {
      record->endPending = true;
    } else {
      record->touch.phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
  }
  PointerEventData data{event.fingerId, event.position, released.pressPosition};
  Ref<GameObject> over = cancelled ? Ref<GameObject>() : PickWidget(event.position);
  Ref<GameObject> pressed = released.pressed;
  Deliver<PointerUpHandler>(pressed.get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  if (released.dragStarted) {
    Ref<GameObject> dragging = released.dragging;
    Deliver<DragHandler>(dragging.get(), [&](DragHandler& h) { h.OnEndDrag(data); });
  }
  if (!cancelled && !released.dragStarted && pressed &&
      HandlerObject<PointerClickHandler>(over.get()) == pressed.get()) {
    Deliver<PointerClickHandler>(pressed.get(), [&](PointerClickHandler& h) { h.OnPointerClick(data); });
  }
  // A lifted finger leaves whatever it was over.
  Pointer leaving = released;
  leaving.position = event.position;
  ChangeOver(leaving, nullptr);
}

}  // namespace engine
