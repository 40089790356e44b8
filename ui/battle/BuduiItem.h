#pragma once

#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

struct Budui;

// A troop card of the recruit panel: portrait, name and cost; a tap asks the battle to recruit it.
class BuduiItem : public UiComponent {
 public:
  void Init();
  // index: the troop's place in the saved game's troop list; the card reads the record there when
  // tapped, so it always recruits the troop as the game holds it.
  void Show(size_t index);
  void Hide();
  void BuildClick();

 private:
  // The troop in the saved game; null when the list no longer has it.
  Budui* Record() const;

  size_t _budui = 0;
  engine::Ref<engine::Image> _roleImage;
  engine::Ref<engine::Text> _jinqianText;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::GameObject> _jinqian;
  engine::Ref<engine::GameObject> _name;
};
