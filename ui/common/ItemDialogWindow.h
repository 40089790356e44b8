/*
 * Declares a window that presents one shared item through references to its layout parts. The item
 * and those references are private, so callers work through the public methods, and Show also
 * takes the caller's word on whether selling is offered.
 */
#pragma once

#include <memory>

#include "data/Item.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// An item's detail: icon, kind, coloured name and description, with selling and locking when the
// caller allows them, and the equipment help.
class ItemDialogWindow : public UiComponent {
 public:
  static constexpr float TextWidth = 460;
  static constexpr float MinTextHeight = 550;
  static constexpr float PanelWidth = 600;
  static constexpr float PanelExtraHeight = 320;

  void Init();
  void Show(std::shared_ptr<Item> item, bool ableSell);
  void Hide();
  void SellBtn();
  void LockBtn();
  void HelpBtn();

 private:
  void ShowLock();

  // Shared ownership keeps the item alive while the window holds it, even after its other owners
  // have let it go.
  std::shared_ptr<Item> _item;
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::GameObject> _lockIcon;
  engine::Ref<engine::Text> _itemType;
  engine::Ref<engine::Text> _itemName;
  engine::Ref<engine::Text> _content;
  engine::Ref<engine::Text> _lockText;
  engine::Ref<engine::GameObject> _sellBtn;
  engine::Ref<engine::GameObject> _lockBtn;
  engine::Ref<engine::GameObject> _heloBtn;
  engine::Ref<engine::RectTransform> _contentRect;
  engine::Ref<engine::RectTransform> _textRect;
};
