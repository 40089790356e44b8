#include "engine/ComponentRegistry.h"

#include "engine/Canvas.h"
#include "engine/Graphic.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry* registry = new ComponentRegistry();
  return *registry;
}

ComponentRegistry::ComponentRegistry() {
  auto add = [this]<class T>(std::string name) {
    factories_[std::move(name)] = [] { return std::make_unique<T>(); };
  };
  add.operator()<Canvas>("Canvas");
  add.operator()<Mask>("Mask");
}

void ComponentRegistry::Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

bool ComponentRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  return it->second();
}

}  // namespace engine
