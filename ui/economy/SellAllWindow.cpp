/*
 * Lets the player tick item kinds and qualities and sells what matches. Init ties each toggle to
 * its Setting field through SettingSwitches, so a tick reaches the save in memory when tapped and
 * Close only has to write it out. SellAllClick reads the toggles themselves, checks both groups,
 * sells, closes and then has the bag and the main window redrawn.
 */
#include "ui/economy/SellAllWindow.h"

#include <array>
#include <string>

#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"

namespace {

// Entry i goes with the toggle named Level followed by i, so this order must match the names Init
// builds.
constexpr bool Setting::*kLevelFields[] = {&Setting::sellAllLevel0, &Setting::sellAllLevel1,
                                           &Setting::sellAllLevel2, &Setting::sellAllLevel3,
                                           &Setting::sellAllLevel4, &Setting::sellAllLevel5};

// A toggle that was not found counts as off, so its kind or quality is not requested for sale.
bool IsOn(const engine::Ref<engine::Toggle>& toggle) {
  return toggle && toggle->isOn();
}

}  // namespace

void SellAllWindow::Init() {
  _prop = FindChild<engine::Toggle>("Content/Content1/Prop");
  _miji = FindChild<engine::Toggle>("Content/Content1/Miji");
  _gemstone = FindChild<engine::Toggle>("Content/Content1/Gemstone");
  _equip = FindChild<engine::Toggle>("Content/Content1/Equip");
  // Each Add registers another listener on its toggle, so Init is meant to run once per window.
  _switches.Add(_prop, &Setting::sellAllProp);
  _switches.Add(_miji, &Setting::sellAllMiji);
  _switches.Add(_gemstone, &Setting::sellAllGemstone);
  _switches.Add(_equip, &Setting::sellAllEquip);
  for (size_t i = 0; i < std::size(_level); ++i) {
    _level[i] = FindChild<engine::Toggle>("Content/Content2/Level" + std::to_string(i));
    _switches.Add(_level[i], kLevelFields[i]);
  }
  BindButton("Image", [this] { Close(); });
  BindButton("Content/Btn", [this] { Close(); });
  BindButton("Content/SellAllBtn", [this] { SellAllClick(); });
  SetVisible(false);
}

void SellAllWindow::Show() {
  _switches.ShowFromSetting();
  SetVisible(true);
}

// Closing writes the ticks with the game.
void SellAllWindow::Close() {
  SaveGameOrTell();
  SetVisible(false);
}

void SellAllWindow::SellAllClick() {
  WindowManager& windows = WindowManager::Instance();
  // In ItemType order: consumables, manuals, gems, equipment.
  const std::array<bool, 4> itemTypes{IsOn(_prop), IsOn(_miji), IsOn(_gemstone), IsOn(_equip)};
  std::array<bool, 6> levels{};
  for (size_t i = 0; i < levels.size(); ++i) levels[i] = IsOn(_level[i]);
  // Each group needs at least one tick. The empty array is all false, so equality means nothing
  // was ticked; the window then stays open for another try.
  if (itemTypes == std::array<bool, 4>{}) return windows.Prompt("请选择出售物品类型");
  if (levels == std::array<bool, 6>{}) return windows.Prompt("请选择出售物品等级");
  GameManager::Instance().SellAllItems(itemTypes, levels);
  // Close has written the game with the sale.
  Close();
  // ItemWindow listens for this and draws its page again from the bag as it is after the sale.
  EventManager::Instance().Emit(EventText::RefreshItem);
  windows.MainRefresh();
}
