#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "player/RoleAttr.h"
#include "player/SaveRole.h"
#include "ui/UiComponent.h"
#include "ui/common/AtkTypeUI.h"
#include "ui/common/CellList.h"
#include "ui/common/EventListener.h"
#include "ui/common/GenderTypeUI.h"
#include "ui/common/XiakeItem.h"
#include "ui/heroes/HeroSkillSlots.h"

// Which lower panel the hero window shows.
enum class XiakeWindowType { 列表 = 0, 详情 = 1 };

// One hero at a time: name, sect, portrait, badges, level and experience, the three trainable
// attributes with the unspent points, talents and skill slots; below, the grid of every hero or the
// sheet of derived attributes. Spends points, browses, and after a rewarded video re-rolls the
// player's talent or resets a hero's points.
class XiakeWindow : public UiComponent {
 public:
  // The point reset waits this long after its video's reward.
  static constexpr float ResetPointDelay = 0.1f;

  void Init();
  void Show();
  void Hide();
  void Refresh();

  void MoreBtn();
  void LiliangAddBtn();
  void TipoAddBtn();
  void MinjieAddBtn();
  void LiliangShow();
  void TipoShow();
  void MinjieShow();
  void PointAd();
  void Talent();
  void Talent2();
  void AdBtn();
  void LeftArrow();
  void RightArrow();
  void XiakeWindowItemClick(std::string_view eventName, const std::any& udata);

 private:
  void FindParts();
  void BindButtons();
  void ShowGrid(const std::vector<std::shared_ptr<Role>>& list);
  void RefreshPoints(const RoleAttr& attr);
  void RefreshExperience();
  void RefreshTalents();
  void RefreshPanel(const RoleAttr& attr);
  void FillAttrSheet(const RoleAttr& a);
  void AddPoint(int32_t Role::*attribute, const char* toast);
  void RefreshTalent(std::shared_ptr<Player> player);
  void ResetPointFun(std::shared_ptr<Role> role);

  std::shared_ptr<Role> _role;
  XiakeWindowType _xiakeWindowType = XiakeWindowType::详情;
  engine::Ref<AtkTypeUI> _atkTypeUI;
  engine::Ref<GenderTypeUI> _genderTypeUI;
  engine::Ref<engine::GameObject> _xiangqinGameObject;
  engine::Ref<engine::GameObject> _liebiaoGameObject;
  engine::Ref<engine::Text> _roleName;
  engine::Ref<engine::Text> _menpaiName;
  engine::Ref<engine::GameObject> _adBtn;
  engine::Ref<engine::Text> _text1;
  engine::Ref<engine::Text> _text2;
  engine::Ref<engine::Text> _liliangText;
  engine::Ref<engine::Text> _tipoText;
  engine::Ref<engine::Text> _minjieText;
  engine::Ref<engine::GameObject> _liliangAddGameObject;
  engine::Ref<engine::GameObject> _tipoAddGameObject;
  engine::Ref<engine::GameObject> _minjieAddGameObject;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _pointText;
  engine::Ref<engine::Text> _expText;
  engine::Ref<engine::Text> _moreText;
  engine::Ref<engine::Text> _talentText1;
  engine::Ref<engine::Text> _talentText2;
  engine::Ref<engine::GameObject> _talent2;
  engine::Ref<engine::Image> _xiakeImage;
  engine::Ref<engine::Image> _barValue;
  HeroSkillSlots::Slots _skillItems;
  engine::Ref<engine::GameObject> _leftArrow;
  engine::Ref<engine::GameObject> _rightArrow;
  engine::Ref<engine::GameObject> _content;
  CellList<XiakeItem> _xiakeItems{"Prefabs/UI/XiakeItem"};
  EventListener _clickListener;
};
