#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

// "TimerMgr" for TimerMgr, "Foo" for ns::Foo<int>: the name a created scene singleton's object gets.
template <class T>
std::string PlainTypeName() {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : typeid(T).name();
  std::free(demangled);
  if (size_t bracket = name.find('<'); bracket != std::string::npos) name.erase(bracket);
  if (size_t scope = name.rfind("::"); scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}

// The one live instance of a scene component: class TimerMgr : public UnitySingleton<TimerMgr>.
// Instance() finds an active T in the loaded objects, or creates an object named after T that
// survives scene loads. A second T that comes alive later destroys its own object. A subclass that
// overrides Awake calls UnitySingleton<T>::Awake() first and stops when IsInstance() is false.
// Main thread only.
template <class T>
class UnitySingleton : public engine::Component {
 public:
  static T& Instance() {
    if (_instance) return *_instance;
    _instance = engine::FindObjectOfType<T>();
    if (!_instance) {
      engine::Ref<engine::GameObject> object = engine::GameObject::Create(PlainTypeName<T>());
      engine::DontDestroyOnLoad(object);
      // Awake runs inside AddComponent and registers the component; storing it here as well
      // covers a component whose Awake waits for a tree that is still being built.
      _instance = object->template AddComponent<T>();
    }
    return *_instance;
  }

  // The live instance, without finding or creating one; null when there is none.
  static engine::Ref<T> Existing() { return _instance; }

  bool IsInstance() const { return _instance.get() == this; }

  void Awake() override {
    engine::DontDestroyOnLoad(gameObject());
    if (_instance && _instance.get() != this) {
      engine::Destroy(gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> _instance;
};
