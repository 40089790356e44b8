#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A widget's listener list (onClick, onValueChanged). Listeners run in the order they were added;
// one that is added while the event runs waits for the next Invoke.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    // A copy: a listener may clear or extend the list (a window rebinding its buttons).
    std::vector<Listener> snapshot = listeners_;
    for (auto& listener : snapshot) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
