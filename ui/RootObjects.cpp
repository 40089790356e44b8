#include "ui/RootObjects.h"

#include "engine/Engine.h"

engine::Ref<engine::GameObject> FindRootObject(std::string_view name) {
  for (const auto& root : engine::Engine::Current().roots()) {
    if (root->name() == name && root->activeInHierarchy()) return root.get();
  }
  return nullptr;
}
