#pragma once

#include <memory>

#include "engine/Image.h"
#include "engine/Text.h"
#include "player/SaveRole.h"
#include "ui/UiComponent.h"
#include "ui/common/AtkTypeUI.h"
#include "ui/common/ItemClickType.h"

// A hero grid's cell: portrait, weapon-family badge, level and name; a click tells the cell's screen.
class XiakeItem : public UiComponent {
 public:
  void Init();
  void Show(std::shared_ptr<Role> role, XiakeItemClickType xiakeItemClickType);
  void Refresh();
  void XiakeItemClick();

  const std::shared_ptr<Role>& role() const { return _role; }

 private:
  std::shared_ptr<Role> _role;
  XiakeItemClickType _xiakeItemClickType = XiakeItemClickType::XiakeWindow;
  engine::Ref<AtkTypeUI> _atkTypeUI;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _text;
};
