#include "foundation/EventManager.h"

#include <algorithm>

void EventManager::Init() {
  _eventList.clear();
}

void EventManager::AddListener(std::string_view eventName, const EventAction& eventAction) {
  if (!eventAction) return;
  auto found = _eventList.find(eventName);
  if (found == _eventList.end())
    found = _eventList.emplace(std::string(eventName), std::vector<EventAction>{}).first;
  found->second.push_back(eventAction);
}

void EventManager::RemoveListener(std::string_view eventName, const EventAction& eventAction) {
  auto found = _eventList.find(eventName);
  if (found == _eventList.end()) return;
  std::vector<EventAction>& listeners = found->second;
  auto last = std::find(listeners.rbegin(), listeners.rend(), eventAction);
  if (last == listeners.rend()) return;
  listeners.erase(std::next(last).base());
  if (listeners.empty()) ClearListener(eventName);
}

void EventManager::ClearListener(std::string_view eventName) {
  auto found = _eventList.find(eventName);
  if (found != _eventList.end()) _eventList.erase(found);
}

void EventManager::ClearAllListener() {
  _eventList.clear();
}

void EventManager::Emit(std::string_view eventName, const std::any& udata) {
  auto found = _eventList.find(eventName);
  if (found == _eventList.end()) return;
  // A copy, so that listeners may change the lists while this emission runs.
  const std::vector<EventAction> listeners = found->second;
  for (const EventAction& listener : listeners) listener(eventName, udata);
}
