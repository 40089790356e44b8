#pragma once

#include "data/Item.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

// An item's detail panel in the forging and equipment windows: icon, coloured name, lock mark and
// the item's text. The text wraps at the layout's width and the panel grows with it.
struct ItemDetailPanel {
  // The text wraps at contentWidth and is never shorter than the minimum; the panel is panelWidth
  // wide and extraHeight taller than the text.
  struct Layout {
    float contentWidth;
    float panelWidth;
    float extraHeight;
  };
  static constexpr float MinContentHeight = 350;

  // Fills the panel with item and shows it.
  void Show(const Item& item, const Layout& layout) const;

  engine::Ref<engine::GameObject> box;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> name;
  engine::Ref<engine::Text> content;
  engine::Ref<engine::GameObject> lockIcon;
};
