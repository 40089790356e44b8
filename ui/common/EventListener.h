#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "foundation/EventManager.h"

// One window's subscription to one bus event, removed when the window goes (or listens again), so
// a listener never outlives the component it calls.
class EventListener {
 public:
  EventListener() = default;
  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;
  ~EventListener() { Stop(); }

  // Calls (owner->*handler)(eventName, udata) while owner exists.
  template <class T>
  void Listen(std::string_view eventName, engine::Ref<T> owner,
              void (T::*handler)(std::string_view, const std::any&)) {
    Stop();
    _eventName = std::string(eventName);
    _action = [owner, handler](std::string_view name, const std::any& udata) {
      if (owner) (owner.get()->*handler)(name, udata);
    };
    EventManager::Instance().AddListener(_eventName, _action);
  }

  void Stop() {
    if (!_action) return;
    if (engine::Ref<EventManager> events = EventManager::Existing())
      events->RemoveListener(_eventName, _action);
    _action = {};
  }

 private:
  std::string _eventName;
  EventManager::EventAction _action;
};
