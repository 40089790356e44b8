#pragma once

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// One offer of the exchange window: the item made, with its icon and cost; an empty cell for id 0.
// The icon opens the item's detail, the button the count pop-up.
class DuihuanItem : public UiComponent {
 public:
  void Init();
  void Show(int duihuanId);
  void ItemClick();
  void DuihuanItemClick();

  int duihuanId() const { return _duihuanId; }

 private:
  int _duihuanId = 0;
  engine::Ref<engine::GameObject> _content;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _desc;
};
