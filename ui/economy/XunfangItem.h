#pragma once

#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// One recruiting offer: the hero's or the troop's portrait, name, cost and kind. The portrait opens
// the role's card, the button recruits.
class XunfangItem : public UiComponent {
 public:
  void Init();
  void Show(int duihuanId);
  void RoleImageClick();
  void Btn();

  int duihuanId() const { return _duihuanId; }

 private:
  // The role an offer brings and the label of its kind.
  void ShowRole();
  int RoleId() const;

  int _duihuanId = 0;
  engine::Ref<engine::Image> _roleImage;
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _desc;
  engine::Ref<engine::Text> _kind;
};
