/*
 * Runs the frame shared by the four forging tabs: finding the widgets, switching tabs, paging the
 * item list and picking an item. A tab button sets the forging type, which decides both what
 * Candidates lists and which dialog ItemClick opens. The picked item is held in _currentItem, and
 * the dialogs and their click handlers work on it. Init has to run before anything else, because
 * the tabs, cells and dialogs are looked up there.
 */
#include "ui/heroes/DuanzaoWindow.h"

#include <algorithm>
#include <string>

#include "foundation/EventText.h"
#include "foundation/Param.h"
#include "player/GameManager.h"
#include "ui/common/ItemPage.h"
#include "ui/common/Paging.h"

namespace {

constexpr float kContentWidth = 300;
constexpr float kPanelWidth = 400;
constexpr float kPanelExtra = 190;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void DuanzaoWindow::Init() {
  _currentItem = nullptr;
  _role = nullptr;
  // Set before FindParts, which compares the number of cells found with it.
  _limit = 10;
  _currentPage = 1;
  // The loops below and the slot list's parent use what this finds, so it has to come first.
  FindParts();
  for (const engine::Ref<Nav>& nav : _navs) {
    if (nav) nav->Init();
  }
  for (const engine::Ref<ItemItem>& cell : _itemItems) cell->Init();
  _slotItems.SetParent(_dialogs.slotContent);
  CheckTemplate(_slotItems.templatePath());
  _xiangqianWindow = FindChild<::XiangqianWindow>("Window/XiangqianWindow");
  _zaichuWindow = FindChild<::ZaichuWindow>("Window/ZaichuWindow");
  if (_xiangqianWindow) {
    // The child window gets a reference back to this one, through which it can reach the current
    // item, socket and gem.
    _xiangqianWindow->Init(engine::RefTo(this));
    AdoptMissingChildren(*_xiangqianWindow);
  }
  if (_zaichuWindow) {
    _zaichuWindow->Init(engine::RefTo(this));
    AdoptMissingChildren(*_zaichuWindow);
  }
  BindButtons();
  _itemListener.Listen(EventText::DuanzaoWindowItemClick, engine::RefTo(this), &DuanzaoWindow::ItemClick);
  Hide();
}

void DuanzaoWindow::FindParts() {
  // The order is fixed: QianghuaShow, MingwenShow, XianqianShow and HechengShow take entries 0 to
  // 3 by index.
  _navs = {
      FindChild<Nav>("Content/Main/BtnBox/QianghuaBtn"), FindChild<Nav>("Content/Main/BtnBox/MingwenBtn"),
      FindChild<Nav>("Content/Main/BtnBox/XianqianBtn"), FindChild<Nav>("Content/Main/BtnBox/HechengBtn")};
  _title = FindChild<engine::Text>("Content/ItemList/Title/Text");
  // Emptied first so that a repeated Init does not start from the old cells.
  _itemItems.clear();
  if (engine::Ref<engine::GameObject> list = FindChild("Content/ItemList/Content"))
    list->GetComponentsInChildren<ItemItem>(true, _itemItems);
  // A shortage is reported but does not stop Init; the page size stays at _limit.
  if (static_cast<int>(_itemItems.size()) < _limit)
    ReportMissing("fewer than " + std::to_string(_limit) +
                  " ItemItem cells under \"Content/ItemList/Content\"");
  _pageText = FindChild<engine::Text>("Content/ItemList/Page/PageText");
  const std::string panel = "Content/ItemBox/ItemDialog";
  _itemDialog = {FindChild(panel), FindChild<engine::Image>(panel + "/ItemIcon/Icon"),
                 FindChild<engine::Text>(panel + "/ItemName"), FindChild<engine::Text>(panel + "/Content"),
                 FindChild(panel + "/LockIcon")};
  FindDialogs();
}

void DuanzaoWindow::FindDialogs() {
  Dialogs& d = _dialogs;
  d.qianghua = FindChild("Content/ItemBox/QianghuaDialog");
  d.qianghuaText = FindChild<engine::Text>("Content/ItemBox/QianghuaDialog/Text");
  d.qianghuaBtn = FindChild("Content/ItemBox/QianghuaDialog/Btn");
  d.hujian = FindChild<engine::Toggle>("Content/ItemBox/QianghuaDialog/Hujian");
  d.hujianLabel = FindChild<engine::Text>("Content/ItemBox/QianghuaDialog/Hujian/Label");
  d.mingwen = FindChild("Content/ItemBox/MingwenDialog");
  d.mingwenText = FindChild<engine::Text>("Content/ItemBox/MingwenDialog/Text");
  d.selectBtn = FindChild("Content/ItemBox/MingwenDialog/SelectBtn");
  d.mingwenBtn = FindChild("Content/ItemBox/MingwenDialog/Btn");
  d.xiangqian = FindChild("Content/ItemBox/XiangqianDialog");
  d.xiangqianText = FindChild<engine::Text>("Content/ItemBox/XiangqianDialog/XiangqianText");
  d.slotContent = FindChild("Content/ItemBox/XiangqianDialog/Content");
  d.hecheng = FindChild("Content/ItemBox/HechengDialog");
  d.hechengText = FindChild<engine::Text>("Content/ItemBox/HechengDialog/Text");
  d.count = FindChild("Content/ItemBox/HechengDialog/Count");
  d.countText = FindChild<engine::Text>("Content/ItemBox/HechengDialog/Count/Text");
  d.hechengBtn = FindChild("Content/ItemBox/HechengDialog/Btn");
}

void DuanzaoWindow::BindButtons() {
  BindButton("Content/Main/BtnBox/QianghuaBtn", [this] { QianghuaShow(); });
  BindButton("Content/Main/BtnBox/MingwenBtn", [this] { MingwenShow(); });
  BindButton("Content/Main/BtnBox/XianqianBtn", [this] { XianqianShow(); });
  BindButton("Content/Main/BtnBox/HechengBtn", [this] { HechengShow(); });
  BindButton("Content/ItemList/Page/PrePage", [this] { PrePage(); });
  BindButton("Content/ItemList/Page/NextPage", [this] { NextPage(); });
  BindButton("Content/ItemBox/ItemDialog/Close", [this] { CloseAllDialog(); });
  BindButton("Content/ItemBox/QianghuaDialog/Btn", [this] { QianghuaClick(); });
  // A toggle has no BindButton path, so its listener is added directly and needs its own null
  // test.
  if (_dialogs.hujian)
    _dialogs.hujian->onValueChanged.AddListener([this](bool isOn) { HujianToggleClick(isOn); });
  BindButton("Content/ItemBox/MingwenDialog/SelectBtn", [this] { RoleSelectClick(); });
  BindButton("Content/ItemBox/MingwenDialog/Btn", [this] { MingwenClick(); });
  BindButton("Content/ItemBox/HechengDialog/Count/AddBtn", [this] { HechengAddBtnClick(); });
  BindButton("Content/ItemBox/HechengDialog/Count/JianBtn", [this] { HechengJianBtnClick(); });
  BindButton("Content/ItemBox/HechengDialog/Btn", [this] { HechengClick(); });
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
}

void DuanzaoWindow::Show() {
  // The window opens on the strengthening tab whatever tab was used last, and is filled before it
  // becomes visible.
  QianghuaShow();
  SetVisible(true);
}

void DuanzaoWindow::Hide() {
  SetVisible(false);
}

void DuanzaoWindow::QianghuaShow() {
  ShowTab(DuanzaoType::强化, _navs[0]);
}

void DuanzaoWindow::MingwenShow() {
  ShowTab(DuanzaoType::铭文, _navs[1]);
}

void DuanzaoWindow::XianqianShow() {
  ShowTab(DuanzaoType::镶嵌, _navs[2]);
}

void DuanzaoWindow::HechengShow() {
  ShowTab(DuanzaoType::合成, _navs[3]);
}

void DuanzaoWindow::ShowTab(DuanzaoType type, const engine::Ref<Nav>& nav) {
  // The type is stored first because RefreshItems reads it through Candidates to choose the list.
  _duanzaoType = type;
  // Resets every tab, so it must run before Select or the new tab would lose its highlight. It
  // also closes the dialogs of the tab being left.
  HideAllNav();
  if (nav) nav->Select();
  if (_title) _title->SetText(type == DuanzaoType::合成 ? "宝 石" : "装 备");
  // The page number carries over from the previous tab and is only clamped to the new list.
  // Leaving page 4 for a tab with 2 pages lands on page 2.
  RefreshItems();
}

void DuanzaoWindow::HideAllNav() {
  for (const engine::Ref<Nav>& nav : _navs) {
    if (nav) nav->Inferior();
  }
  CloseAllDialog();
}

// Only hides the panels. _currentItem keeps its value, so the selection outlives the closed dialog
// until the next ItemClick.
void DuanzaoWindow::CloseAllDialog() {
  SetShown(_dialogs.xiangqian, false);
  SetShown(_itemDialog.box, false);
  SetShown(_dialogs.qianghua, false);
  SetShown(_dialogs.hecheng, false);
  SetShown(_dialogs.mingwen, false);
}

std::vector<std::shared_ptr<Item>> DuanzaoWindow::Candidates() const {
  const GameManager& game = GameManager::Instance();
  std::vector<std::shared_ptr<Item>> candidates;
  // Merging works on gems alone; the other three tabs share the equipment list below.
  if (_duanzaoType == DuanzaoType::合成) return game.GetItems(ItemType::宝石);
  // Worn pieces go in first, so they fill the earliest pages ahead of the bag.
  for (const std::shared_ptr<EquipItem>& worn : game.HeroEquipItems()) candidates.push_back(worn);
  for (const std::shared_ptr<Item>& item : game.GetItems(ItemType::装备)) {
    // The cast result matters only on the strengthening tab, where an entry that is not an
    // EquipItem is dropped along with the capped ones.
    const auto* piece = dynamic_cast<const EquipItem*>(item.get());
    // A bag piece at the cap has nothing left to strengthen; a worn one is still listed.
    if (_duanzaoType == DuanzaoType::强化 && (!piece || piece->qianghuaLevel >= Param::QianghuaMax)) continue;
    candidates.push_back(item);
  }
  return candidates;
}

void DuanzaoWindow::RefreshItems() {
  // The list is kept as a member because ItemClick searches it to turn the tapped pointer back
  // into a shared one.
  _candidates = Candidates();
  _totalPage = Paging::TotalPages(_candidates.size(), _limit);
  // Brings back a page that PrePage or NextPage moved out of range, or that vanished when the list
  // shrank: with 3 pages, 4 becomes 3 and 0 becomes 1. std::clamp needs the total to be at least
  // 1.
  _currentPage = std::clamp(_currentPage, 1, _totalPage);
  if (_pageText) _pageText->SetText(Paging::PageText(_currentPage, _totalPage));
  ItemPage::Show(_itemItems, _candidates, _limit, _currentPage, ItemClickType::DuanzaoWindow);
}

void DuanzaoWindow::PrePage() {
  // May reach 0 for a moment; RefreshItems clamps it before it is used.
  --_currentPage;
  RefreshItems();
}

void DuanzaoWindow::NextPage() {
  ++_currentPage;
  RefreshItems();
}

void DuanzaoWindow::ItemClick(std::string_view, const std::any& udata) {
  // The payload must be exactly Item*; any other type gives null and leaves nothing selected.
  Item* const* picked = std::any_cast<Item*>(&udata);
  // Cleared first, so a tap that matches no entry does not keep the previous item. The dialog
  // functions then return without opening anything.
  _currentItem = nullptr;
  if (picked && *picked) {
    // The tapped pointer is compared by address and not dereferenced. The match supplies a
    // shared_ptr, which keeps the item alive even after the list is rebuilt or the item leaves the
    // bag.
    auto found = std::find_if(_candidates.begin(), _candidates.end(),
                              [&](const std::shared_ptr<Item>& entry) { return entry.get() == *picked; });
    if (found != _candidates.end()) _currentItem = *found;
  }
  switch (_duanzaoType) {
    case DuanzaoType::强化:
      return QianghuaDialogShow();
    case DuanzaoType::铭文:
      return MingwenDialogShow();
    case DuanzaoType::镶嵌:
      return XiangqianDialogShow();
    case DuanzaoType::合成:
      return HechengDialogShow();
  }
}

EquipItem* DuanzaoWindow::CurrentPiece() const {
  // Null both when nothing is selected and when the selection is not equipment, so callers need a
  // single test.
  return dynamic_cast<EquipItem*>(_currentItem.get());
}

void DuanzaoWindow::RefreshItemDialog() {
  if (!_currentItem) return;
  _itemDialog.Show(*_currentItem, {kContentWidth, kPanelWidth, kPanelExtra});
}
