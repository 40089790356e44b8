/*
 * Keeps a current role and a current slot, and derives the candidate list, its title, the page and
 * the switch button colours from them. Gear slot taps arrive as events and manual switch buttons
 * as indices; both end in SwitchEquip, which shows what the slot holds and rebuilds the list. A
 * tapped candidate arrives as a raw pointer, is looked up in _candidates and becomes
 * _selectedItem, which EquipAdd later uses. Init must run first, because it finds the parts and
 * registers both listeners.
 */
#include "ui/heroes/EquipWindow.h"

#include <algorithm>
#include <string>

#include "data/EnumNames.h"
#include "data/ItemManager.h"
#include "data/MenpaiManager.h"
#include "data/MijiItem.h"
#include "data/RoleManager.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/ItemPage.h"
#include "ui/common/Paging.h"

namespace {

// The content widths set where the text wraps; the extras are added to the text height to get the
// panel height. Gear text 300 high, if above the panel's minimum, gives a panel of 440 by 300 +
// 250 = 550.
constexpr float kPanelWidth = 440;
constexpr float kEquipContentWidth = 300;
constexpr float kMijiContentWidth = 360;
constexpr float kEquipPanelExtra = 250;
constexpr float kMijiPanelExtra = 200;

// The order matters: Init casts the array index to SwithchEquipType and RefreshRoleInfo lists the
// worn pieces in the same order. Index 1 is therefore Fangju in the path, the slot type and the
// role's field.
constexpr const char* kGearPaths[] = {"Content/Xiake/Equip/Wuqi", "Content/Xiake/Equip/Fangju",
                                      "Content/Xiake/Equip/Xiezi", "Content/Xiake/Equip/Shipin1",
                                      "Content/Xiake/Equip/Shipin2"};

bool IsPlayer(const Role* role) {
  return dynamic_cast<const Player*>(role) != nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Turns a zero-based array index into the one-based object name, so index 0 gives
// "Content/Xiake/Skill/SkillItem1".
std::string SkillPath(size_t index) {
  return "Content/Xiake/Skill/SkillItem" + std::to_string(index + 1);
}

}  // namespace

void EquipWindow::Init() {
  _role = nullptr;
  _selectedItem = nullptr;
  // Set before FindParts, which compares the number of cells found with this limit.
  _limit = 10;
  _currentPage = 1;
  FindParts();
  if (_atkTypeUI) _atkTypeUI->Init();
  if (_genderTypeUI) _genderTypeUI->Init();
  for (const engine::Ref<SkillItem>& slot : _skillItems) {
    if (slot) slot->Init();
  }
  for (size_t i = 0; i < _equipItemUIs.size(); ++i) {
    if (!_equipItemUIs[i]) continue;
    _equipItemUIs[i]->Init(static_cast<SwithchEquipType>(i));
    AdoptMissingChildren(*_equipItemUIs[i]);
  }
  for (const engine::Ref<ItemItem>& cell : _itemItems) cell->Init();
  BindButtons();
  _swithchListener.Listen(EventText::SwithchEquip, engine::RefTo(this), &EquipWindow::SwithchEquip);
  _itemListener.Listen(EventText::EquipWindowItemClick, engine::RefTo(this), &EquipWindow::ItemClick);
  Hide();
}

void EquipWindow::FindParts() {
  _title = FindChild<engine::Text>("Content/ItemList/Title/Text");
  _itemItems.clear();
  if (engine::Ref<engine::GameObject> list = FindChild("Content/ItemList/Content"))
    list->GetComponentsInChildren<ItemItem>(true, _itemItems);
  // A shortage is only reported; the window goes on with the cells it found.
  if (static_cast<int>(_itemItems.size()) < _limit)
    ReportMissing("fewer than " + std::to_string(_limit) +
                  " ItemItem cells under \"Content/ItemList/Content\"");
  _pageText = FindChild<engine::Text>("Content/ItemList/Page/PageText");
  for (size_t i = 0; i < _skillItems.size(); ++i) {
    _skillItems[i] = FindChild<SkillItem>(SkillPath(i));
    _switchBtnImages[i] = FindChild<engine::Image>(SkillPath(i) + "/SwitchBtn");
    _switchBtnTexts[i] = FindChild<engine::Text>(SkillPath(i) + "/SwitchBtn/Text");
  }
  _xiakeImage = FindChild<engine::Image>("Content/Xiake/XiakeImage");
  _menpaiName = FindChild<engine::Text>("Content/Xiake/Menpai/Text");
  _atkTypeUI = FindChild<AtkTypeUI>("Content/Xiake/AtkType");
  _genderTypeUI = FindChild<GenderTypeUI>("Content/Xiake/GenderType");
  for (size_t i = 0; i < _equipItemUIs.size(); ++i) _equipItemUIs[i] = FindChild<EquipItemUI>(kGearPaths[i]);
  _leftArrow = FindChild("Content/Xiake/LeftArrow");
  _rightArrow = FindChild("Content/Xiake/RightArrow");
  _currentEquip = FindPanel("Content/EquipBox/CurrentEquip");
  _equip = FindPanel("Content/EquipBox/Equip");
  _helpIcon = FindChild("Content/EquipBox/Equip/HelpIcon");
}

ItemDetailPanel EquipWindow::FindPanel(const std::string& path) {
  ItemDetailPanel panel;
  panel.box = FindChild(path);
  panel.content = FindChild<engine::Text>(path + "/Content");
  panel.lockIcon = FindChild(path + "/LockIcon");
  panel.icon = FindChild<engine::Image>(path + "/ItemIcon/Icon");
  panel.name = FindChild<engine::Text>(path + "/ItemName");
  return panel;
}

void EquipWindow::BindButtons() {
  for (size_t i = 0; i < MijiSlots; ++i) {
    // Captured by value, so each button keeps its own one-based slot number after the loop ends.
    const int index = static_cast<int>(i) + 1;
    BindButton(SkillPath(i) + "/SwitchBtn", [this, index] { SwithchBtnClick(index); });
  }
  BindButton("Content/ItemList/Page/PrePage", [this] { PrePage(); });
  BindButton("Content/ItemList/Page/NextPage", [this] { NextPage(); });
  BindButton("Content/EquipBox/CurrentEquip/Remove", [this] { EquipRemove(); });
  BindButton("Content/EquipBox/CurrentEquip/Close", [this] { CurrentEquipClose(); });
  BindButton("Content/EquipBox/Equip/Remove", [this] { EquipAdd(); });
  BindButton("Content/EquipBox/Equip/Close", [this] { EquipClose(); });
  BindButton("Content/EquipBox/Equip/HelpIcon", [] { WindowManager::Instance().ItemHelpShow(); });
  BindButton("Content/Xiake/LeftArrow", [this] { LeftArrow(); });
  BindButton("Content/Xiake/RightArrow", [this] { RightArrow(); });
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
}

void EquipWindow::Show(std::shared_ptr<Role> role) {
  // A null role leaves the window as it was. The arrows pass their result straight in and rely on
  // this.
  if (!role) return;
  _role = std::move(role);
  // The slot is reset before RefreshItems, which filters by it. The page number carries over from
  // the previous role and is clamped to the new list there.
  _currentSwithchEquipType = SwithchEquipType::Wuqi;
  RefreshRoleInfo();
  RefreshItems();
  SetShown(_currentEquip.box, false);
  EquipClose();
  // With a single role there is nobody to step to, so both arrows are hidden.
  const bool browsable = GameManager::Instance().RoleList(EquipWindowSortType::默认排序).size() > 1;
  SetShown(_leftArrow, browsable);
  SetShown(_rightArrow, browsable);
  SetVisible(true);
}

void EquipWindow::Hide() {
  SetVisible(false);
}

// Redraws after the role's equipment has changed. The current slot stays, but the selection is
// dropped, because the selected item may have just left the bag.
void EquipWindow::Refresh() {
  RefreshRoleInfo();
  RefreshItems();
  EquipClose();
}

void EquipWindow::RefreshRoleInfo() {
  if (!_role) return;
  const RoleManager& roles = RoleManager::Instance();
  const int roleId = _role->roleId;
  if (_menpaiName) _menpaiName->SetText(MenpaiManager::Instance().MenpaiName(roles.MenpaiId(roleId)));
  if (_xiakeImage) {
    _xiakeImage->SetSprite(roles.RoleSprite(roleId));
    _xiakeImage->SetNativeSize();
  }
  if (_atkTypeUI) _atkTypeUI->Show(roles.AtkType(roleId));
  if (_genderTypeUI) _genderTypeUI->Show(roles.Gender(roleId));
  // Must stay in the order of _equipItemUIs. Pointers to the fields avoid copying the shared_ptrs,
  // and an empty field is passed on so that its slot draws as empty.
  const std::shared_ptr<EquipItem>* worn[] = {&_role->wuqi, &_role->fangju, &_role->xiezi, &_role->shipin1,
                                              &_role->shipin2};
  for (size_t i = 0; i < _equipItemUIs.size(); ++i) {
    if (_equipItemUIs[i]) _equipItemUIs[i]->Show(*worn[i]);
  }
  HeroSkillSlots::Show(_skillItems, *_role);
  for (size_t i = 0; i < _switchBtnImages.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    // The whole button object is switched, not just its image, so a locked slot offers no way to
    // change its manual.
    if (_switchBtnImages[i]) _switchBtnImages[i]->owner().SetActive(!HeroSkillSlots::IsLocked(*_role, index));
  }
}

// The slot is stored first because IsGearSlot and RefreshItems read it. The candidate panel and
// _selectedItem are left alone, so a selection can belong to another kind of slot; PutOnGear and
// LearnMiji check for that.
void EquipWindow::SwitchEquip(SwithchEquipType slot) {
  if (!_role) return;
  _currentSwithchEquipType = slot;
  if (IsGearSlot()) {
    ShowCurrentEquipContent(*GearField(slot));
  } else {
    ShowCurrentMijiContent(*MijiField(slot));
  }
  RefreshItems();
}

void EquipWindow::SwithchBtnClick(int index) {
  if (!_role || HeroSkillSlots::IsLocked(*_role, index)) return;
  // Takes the one-based button number: index 3 gives Miji1 + 2, which is Miji3 as long as the
  // manual slots have consecutive enum values.
  SwitchEquip(static_cast<SwithchEquipType>(static_cast<int>(SwithchEquipType::Miji1) + index - 1));
}

std::string EquipWindow::ListTitle() const {
  switch (_currentSwithchEquipType) {
    case SwithchEquipType::Wuqi:
      // The title follows the weapon filter in GetEquipItems: the player sees every family, a hero
      // only the family named in brackets. _role must be set here.
      if (IsPlayer(_role.get())) return "武 器(全)";
      return "武 器(" + std::string(EnumName(RoleManager::Instance().AtkType(_role->roleId))) + ")";
    case SwithchEquipType::Fangju:
      return "防 具";
    case SwithchEquipType::Xiezi:
      return "鞋 子";
    case SwithchEquipType::Shipin1:
    case SwithchEquipType::Shipin2:
      return "饰 品";
    default:
      return "秘 籍";
  }
}

// Collects what fits the current slot across all pages, and needs a non-null _role, which
// RefreshItems checks. Manuals are filtered by whether the role can use them, gear by its type
// and, for weapons, its family.
std::vector<std::shared_ptr<Item>> EquipWindow::GetEquipItems() const {
  const GameManager& game = GameManager::Instance();
  std::vector<std::shared_ptr<Item>> candidates;
  if (!IsGearSlot()) {
    for (const std::shared_ptr<Item>& manual : game.GetItems(ItemType::秘籍)) {
      if (ItemManager::Instance().AbleUse(manual->itemId, _role->roleId)) candidates.push_back(manual);
    }
    return candidates;
  }
  const EquipType wanted = ItemManager::SwitchEquipTypeToEquipType(_currentSwithchEquipType);
  // The player may take a weapon of any family; a hero only one of its own.
  const bool anyFamily = IsPlayer(_role.get());
  const AtkType family = RoleManager::Instance().AtkType(_role->roleId);
  for (const std::shared_ptr<Item>& item : game.GetItems(ItemType::装备)) {
    const auto* piece = dynamic_cast<const EquipItem*>(item.get());
    if (!piece || piece->equipType != wanted) continue;
    // The family matters for weapons only; armour, shoes and trinkets pass on their type alone.
    if (wanted == EquipType::武器 && !anyFamily && piece->atkType != family) continue;
    candidates.push_back(item);
  }
  return candidates;
}

void EquipWindow::RefreshItems() {
  if (!_role) return;
  if (_title) _title->SetText(ListTitle());
  _candidates = GetEquipItems();
  _totalPage = Paging::TotalPages(_candidates.size(), _limit);
  // Catches stepping past either end and lists that have shrunk: on page 3 of 3, NextPage asks for
  // 4 and gets 3 again. std::clamp requires _totalPage to be at least 1.
  _currentPage = std::clamp(_currentPage, 1, _totalPage);
  if (_pageText) _pageText->SetText(Paging::PageText(_currentPage, _totalPage));
  ItemPage::Show(_itemItems, _candidates, _limit, _currentPage, ItemClickType::EquipWindow);
  RefreshSwitchButtons();
}

void EquipWindow::RefreshSwitchButtons() {
  // One-based number of the manual slot worked on: Miji1 gives 1. A gear slot gives 0, which
  // matches no button, so all of them return to the normal colours.
  const int selected = IsGearSlot() ? 0
                                    : static_cast<int>(_currentSwithchEquipType) -
                                          static_cast<int>(SwithchEquipType::Miji1) + 1;
  for (size_t i = 0; i < _switchBtnImages.size(); ++i) {
    const bool on = static_cast<int>(i) + 1 == selected;
    if (_switchBtnImages[i]) _switchBtnImages[i]->SetColor(on ? _color : engine::Color{1, 1, 1, 1});
    if (_switchBtnTexts[i])
      _switchBtnTexts[i]->SetColor(on ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1});
  }
}

void EquipWindow::ItemClick(std::string_view, const std::any& udata) {
  Item* const* picked = std::any_cast<Item*>(&udata);
  if (!picked || !*picked) return;
  // Looks the raw pointer up by identity, without dereferencing it, to get the owning shared_ptr.
  // An item no longer among the candidates is ignored.
  auto found = std::find_if(_candidates.begin(), _candidates.end(),
                            [&](const std::shared_ptr<Item>& entry) { return entry.get() == *picked; });
  if (found == _candidates.end()) return;
  if (dynamic_cast<const EquipItem*>(found->get())) return ShowEquipContent(*found);
  if (dynamic_cast<const MijiItem*>(found->get())) ShowMijiContent(*found);
}

// Selects a candidate and, for a gear slot, opens the worn piece's panel as well, so the two can
// be compared. An empty slot closes that second panel.
void EquipWindow::ShowEquipContent(std::shared_ptr<Item> piece) {
  _selectedItem = std::move(piece);
  if (!_selectedItem) return SetShown(_equip.box, false);
  SetShown(_helpIcon, true);
  _equip.Show(*_selectedItem, {kEquipContentWidth, kPanelWidth, kEquipPanelExtra});
  if (IsGearSlot()) ShowCurrentEquipContent(*GearField(_currentSwithchEquipType));
}

void EquipWindow::ShowMijiContent(std::shared_ptr<Item> manual) {
  _selectedItem = std::move(manual);
  if (!_selectedItem) return SetShown(_equip.box, false);
  // The help icon belongs to gear only. Both kinds share this panel, so each has to set it.
  SetShown(_helpIcon, false);
  _equip.Show(*_selectedItem, {kMijiContentWidth, kPanelWidth, kMijiPanelExtra});
  if (!IsGearSlot()) ShowCurrentMijiContent(*MijiField(_currentSwithchEquipType));
}

void EquipWindow::ShowCurrentEquipContent(const std::shared_ptr<EquipItem>& piece) {
  if (!piece) return SetShown(_currentEquip.box, false);
  _currentEquip.Show(*piece, {kEquipContentWidth, kPanelWidth, kEquipPanelExtra});
}

void EquipWindow::ShowCurrentMijiContent(int itemId) {
  if (itemId <= 0) return SetShown(_currentEquip.box, false);
  // The role stores a learnt manual only as an id, with 0 or less meaning none, so a temporary
  // item is built for the panel. The panel reads it during the call and keeps no reference.
  const MijiItem manual = ItemManager::Instance().CreateMijiItem(itemId, 1);
  _currentEquip.Show(manual, {kMijiContentWidth, kPanelWidth, kEquipPanelExtra});
}

void EquipWindow::CurrentEquipClose() {
  SetShown(_currentEquip.box, false);
}

void EquipWindow::EquipClose() {
  // Clearing the selection along with the panels turns EquipAdd into a no-op until another
  // candidate is tapped.
  _selectedItem = nullptr;
  SetShown(_equip.box, false);
  SetShown(_currentEquip.box, false);
}

void EquipWindow::PrePage() {
  // May reach 0 for a moment; RefreshItems clamps it back to 1 before the page is drawn.
  --_currentPage;
  RefreshItems();
}

void EquipWindow::NextPage() {
  ++_currentPage;
  RefreshItems();
}

void EquipWindow::LeftArrow() {
  // Goes through Show, so stepping to another role also returns to the weapon slot and closes both
  // detail panels.
  if (_role) Show(GameManager::Instance().PreRole(_role.get()));
}

void EquipWindow::RightArrow() {
  if (_role) Show(GameManager::Instance().NextRole(_role.get()));
}

void EquipWindow::SwithchEquip(std::string_view, const std::any& udata) {
  // A payload of another type makes any_cast return null, and the event is ignored.
  if (const auto* slot = std::any_cast<SwithchEquipType>(&udata)) SwitchEquip(*slot);
}
