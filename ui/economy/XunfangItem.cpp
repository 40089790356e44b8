/*
 * Fills one recruiting cell from an offer id and answers its two buttons. Init must run first,
 * since it finds the widgets; Show then stores the id and draws the cell from it. Both click
 * handlers work from that stored id and look the offer up again, so the cell keeps no copy of
 * offer or role data.
 */
#include "ui/economy/XunfangItem.h"

#include "data/BuildManager.h"
#include "data/DuihuanManager.h"
#include "data/RoleManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "ui/WindowManager.h"
#include "ui/economy/DuihuanCost.h"

void XunfangItem::Init() {
  _roleImage = FindChild<engine::Image>("RoleImage");
  _name = FindChild<engine::Text>("Name/Text");
  _desc = FindChild<engine::Text>("Desc");
  _kind = FindChild<engine::Text>("Icon/Text");
  BindButton("RoleImage", [this] { RoleImageClick(); });
  BindButton("Btn", [this] { Btn(); });
}

// A troop offer names its building; the troop is the building's.
int XunfangItem::RoleId() const {
  const DuihuanData* duihuan = DuihuanManager::Instance().GetDuihuanData(_duihuanId);
  // An unknown offer yields role 0, which the callers pass on as it is.
  if (!duihuan) return 0;
  if (duihuan->duihuanType == DuihuanType::部队)
    return BuildManager::Instance().BuildToRoleId(duihuan->createId);
  return duihuan->createId;
}

void XunfangItem::ShowRole() {
  const DuihuanData* duihuan = DuihuanManager::Instance().GetDuihuanData(_duihuanId);
  const bool budui = duihuan && duihuan->duihuanType == DuihuanType::部队;
  // The line break stacks the two characters. An unknown offer gets the hero label.
  if (_kind) _kind->SetText(budui ? "部\n队" : "侠\n客");
}

void XunfangItem::Show(int duihuanId) {
  _duihuanId = duihuanId;
  ShowRole();
  const RoleManager& roles = RoleManager::Instance();
  const int roleId = RoleId();
  if (_roleImage) {
    _roleImage->SetSprite(roles.RoleSprite(roleId));
    // Comes after SetSprite because the size is taken from the sprite.
    _roleImage->SetNativeSize();
  }
  if (_name) _name->SetText(roles.RoleName(roleId));
  const DuihuanData* duihuan = DuihuanManager::Instance().GetDuihuanData(duihuanId);
  if (_desc) _desc->SetText(duihuan ? DuihuanCostText(*duihuan) : std::string());
  owner().SetActive(true);
}

void XunfangItem::RoleImageClick() {
  ShowRole();
  WindowManager::Instance().RoleWindowShow(RoleId());
}

void XunfangItem::Btn() {
  // The id travels as an int, the type the listener has to cast to.
  EventManager::Instance().Emit(EventText::XunfangItemClick, _duihuanId);
}
