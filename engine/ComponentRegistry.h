#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

// Creates components by the type name that prefabs and scenes use ("Image", "Main", "MenuWindow").
// The engine registers its own types; game code registers its own, either with
// RegisterComponent<T>("Name") from a registration function it calls at start-up, or with
// REGISTER_COMPONENT(T) in the type's .cpp. (A static library drops an object file nobody
// references, and its REGISTER_COMPONENT with it: prefer the registration function.)
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static ComponentRegistry& Instance();

  // Replaces an earlier registration of the same name.
  void Register(std::string name, Factory factory);
  bool Has(std::string_view name) const;
  std::unique_ptr<Component> Create(std::string_view name) const;

 private:
  ComponentRegistry();
  std::map<std::string, Factory, std::less<>> factories_;
};

template <class T>
bool RegisterComponent(std::string name) {
  ComponentRegistry::Instance().Register(std::move(name), [] {
    auto component = std::make_unique<T>();
    detail::NoteTickOverrides<T>(*component);
    return component;
  });
  return true;
}

}  // namespace engine

#define REGISTER_COMPONENT(Type) \
  [[maybe_unused]] static const bool registered_component_##Type = ::engine::RegisterComponent<Type>(#Type)
