#pragma once

#include <string_view>

#include "engine/Image.h"
#include "ui/UiComponent.h"

// A tab button: its picture tells the selected tab from the others.
class Nav : public UiComponent {
 public:
  static constexpr std::string_view SelectedSprite = "Textures/UI/Nav1";
  static constexpr std::string_view InferiorSprite = "Textures/UI/Nav0";

  void Init();
  void Select();
  void Inferior();

 private:
  engine::Ref<engine::Image> _image;
};
