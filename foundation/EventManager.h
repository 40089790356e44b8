#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UnitySingleton.h"

// Synchronous string-keyed publish and subscribe: a cell emits a named event (EventText) with one
// payload, and every listener of that name runs before Emit returns, in the order added.
//
//   EventManager::EventAction onClick = [self = engine::RefTo(this)](std::string_view, const std::any& data)
//   {
//     if (self) self->Select(std::any_cast<Role*>(data));
//   };
//   EventManager::Instance().AddListener(EventText::XiakeWindowItemClick, onClick);
//   EventManager::Instance().Emit(EventText::XiakeWindowItemClick, role);   // role is a Role*
//   EventManager::Instance().RemoveListener(EventText::XiakeWindowItemClick, onClick);
//
// An emission calls the listeners registered when it began: listeners added or removed meanwhile
// count from the next emission. An exception from a listener ends the emission and reaches the
// caller of Emit. Main thread only.
class EventManager : public UnitySingleton<EventManager> {
 public:
  // A listener with an identity: copies of one EventAction are the same listener, so the copy kept
  // by its owner removes what it added.
  class EventAction {
   public:
    using Function = std::function<void(std::string_view eventName, const std::any& udata)>;
    EventAction() = default;
    template <class F>
    requires std::is_invocable_v<F&, std::string_view, const std::any&> EventAction(F function)
        : function_(std::make_shared<Function>(std::move(function))) {}

    void operator()(std::string_view eventName, const std::any& udata) const {
      (*function_)(eventName, udata);
    }
    explicit operator bool() const { return function_ && *function_; }
    friend bool operator==(const EventAction& a, const EventAction& b) { return a.function_ == b.function_; }

   private:
    std::shared_ptr<const Function> function_;
  };

  void Init();
  void AddListener(std::string_view eventName, const EventAction& eventAction);
  // Removes the last occurrence of the listener; an empty list drops the name.
  void RemoveListener(std::string_view eventName, const EventAction& eventAction);
  void ClearListener(std::string_view eventName);
  void ClearAllListener();
  void Emit(std::string_view eventName, const std::any& udata = {});

 private:
  std::map<std::string, std::vector<EventAction>, std::less<>> _eventList;
};
