#pragma once

#include <any>
#include <array>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/common/EventListener.h"
#include "ui/common/XiakeItem.h"

// The battle formation: five slots of the heroes who enter every battle, filled from a grid of all
// heroes. A tap selects a slot, a long press empties it; a hero tapped in the grid goes into the
// selected slot.
class ZhenrongWindow : public UiComponent {
 public:
  static constexpr int SlotCount = 5;

  void Init();
  void Show();
  void Hide();
  // Selects slot index (1-5).
  void SetBorder(int index);
  // Empties slot index (1-5).
  void RemoveZhenrongItem(int index);
  void ZhenrongWindowItemClick(std::string_view eventName, const std::any& udata);

 private:
  void BindSlot(int index);
  void RefreshSlots();

  engine::Ref<engine::GameObject> _content;
  CellList<XiakeItem> _xiakeItems{"Prefabs/UI/XiakeItem"};
  int _index = 1;
  std::array<engine::Ref<engine::Image>, SlotCount> _roleImages;
  std::array<engine::Ref<engine::GameObject>, SlotCount> _borders;
  EventListener _clickListener;
};
