#include "engine/ComponentRegistry.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ClipPlayer.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry* registry = new ComponentRegistry();
  return *registry;
}

ComponentRegistry::ComponentRegistry() {
  auto add = [this]<class T>(std::string name) {
    factories_[std::move(name)] = [] {
      auto component = std::make_unique<T>();
      detail::NoteTickOverrides<T>(*component);
      return component;
    };
  };
  add.operator()<Canvas>("Canvas");
  add.operator()<Mask>("Mask");
  add.operator()<Image>("Image");
  add.operator()<Text>("Text");
  add.operator()<Button>("Button");
  add.operator()<Toggle>("Toggle");
  add.operator()<ToggleGroup>("ToggleGroup");
  add.operator()<InputField>("InputField");
  add.operator()<ScrollRect>("ScrollRect");
  add.operator()<LayoutGroup>("LayoutGroup");
  add.operator()<SpriteRenderer>("SpriteRenderer");
  add.operator()<Camera>("Camera");
  add.operator()<ClipPlayer>("ClipPlayer");
}

void ComponentRegistry::Register(std::string name, Factory factory) {
  factories_[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) const {
  return factories_.find(name) != factories_.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  return it->second();
}

}  // namespace engine
