#pragma once

#include <memory>

#include "engine/Image.h"
#include "engine/Text.h"
#include "player/SaveRole.h"
#include "ui/UiComponent.h"

// A cell of the role picker: portrait and name; a click hands the role to the picker.
class RoleItem : public UiComponent {
 public:
  void Init();
  void Show(std::shared_ptr<Role> role);
  void Click();

  const std::shared_ptr<Role>& role() const { return _role; }

 private:
  std::shared_ptr<Role> _role;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _name;
};
