#include "ui/economy/DuihuanWindow.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "data/DuihuanManager.h"
#include "data/ItemManager.h"
#include "foundation/EventText.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/Paging.h"
#include "ui/common/SaveFeedback.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void DuihuanWindow::Init() {
  _duihuanItems.clear();
  if (engine::Ref<engine::GameObject> content = FindChild("Content/Content"))
    content->GetComponentsInChildren<DuihuanItem>(true, _duihuanItems);
  if (static_cast<int>(_duihuanItems.size()) < Limit)
    ReportMissing("fewer than " + std::to_string(Limit) + " DuihuanItem cells under \"Content/Content\"");
  for (const engine::Ref<DuihuanItem>& cell : _duihuanItems) cell->Init();
  if (engine::Ref<engine::GameObject> page = FindChild("Content/PageText")) {
    _pageText = page->GetComponentInChildren<engine::Text>(true);
    if (!_pageText) ReportMissing("no Text under \"Content/PageText\"");
  }
  _title = FindChild<engine::Text>("Content/Title/Text");
  _leftArrow = FindChild("Content/LeftArrow");
  _rightArrow = FindChild("Content/RightArrow");
  BindButton("Content/LeftArrow", [this] { LeftArrow(); });
  BindButton("Content/RightArrow", [this] { RightArrow(); });
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
  FindCountWindow();
  _clickListener.Listen(EventText::DuihuanItemClick, engine::RefTo(this), &DuihuanWindow::DuihuanItemClick);
  Hide();
}

void DuihuanWindow::FindCountWindow() {
  _duihuanCountWindow = FindChild("DuihuanCountWindow");
  _inputField = FindChild<engine::InputField>("DuihuanCountWindow/Content/InputField");
  _duihuanName = FindChild<engine::Text>("DuihuanCountWindow/Content/DuihuanName");
  _desc = FindChild<engine::Text>("DuihuanCountWindow/Content/Desc");
  if (_inputField) _inputField->onValueChanged.AddListener([this](const std::string&) { DuihuanRefresh(); });
  BindButton("DuihuanCountWindow/Image", [this] { DuihuanCountHide(); });
  BindButton("DuihuanCountWindow/Content/InputField/AddBtn", [this] { AddBtn(); });
  BindButton("DuihuanCountWindow/Content/InputField/JianBtn", [this] { JianBtn(); });
  BindButton("DuihuanCountWindow/Content/DuihuanBtn", [this] { DuihuanBtn(); });
}

void DuihuanWindow::Show(DuihuanType duihuanType) {
  if (_title) _title->SetText(duihuanType == DuihuanType::物品 ? "兑 换" : "神秘商人");
  _duihuanType = duihuanType;
  _currentPage = 1;
  _totalPage = Paging::TotalPages(GameManager::Instance().DuihuanIds(duihuanType).size(), Limit);
  DuihuanCountHide();
  Refresh();
  SetVisible(true);
}

void DuihuanWindow::Hide() {
  SetVisible(false);
}

// The arrows are the only way to change the page, and each shows only while there is a page on its
// side, so the page stays within the count fixed at opening.
void DuihuanWindow::Refresh() {
  SetShown(_leftArrow, _currentPage > 1);
  SetShown(_rightArrow, _currentPage < _totalPage);
  const std::vector<int> ids = GameManager::Instance().DuihuanIds(_duihuanType);
  const size_t first = static_cast<size_t>(Limit) * static_cast<size_t>(_currentPage - 1);
  for (size_t i = 0; i < static_cast<size_t>(Limit) && i < _duihuanItems.size(); ++i)
    _duihuanItems[i]->Show(first + i < ids.size() ? ids[first + i] : 0);
  if (_pageText) _pageText->SetText(Paging::PageText(_currentPage, _totalPage));
}

void DuihuanWindow::LeftArrow() {
  --_currentPage;
  Refresh();
}

void DuihuanWindow::RightArrow() {
  ++_currentPage;
  Refresh();
}

void DuihuanWindow::DuihuanItemClick(std::string_view, const std::any& udata) {
  if (const int* id = std::any_cast<int>(&udata)) DuihuanCountShow(*id);
}

void DuihuanWindow::DuihuanCountShow(int duihuanId) {
  _duihuanId = duihuanId;
  if (_inputField) _inputField->SetText("1");
  DuihuanRefresh();
  SetShown(_duihuanCountWindow, true);
}

void DuihuanWindow::DuihuanCountHide() {
  SetShown(_duihuanCountWindow, false);
}

int DuihuanWindow::ParseCount(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size()) return 0;
  if (error == std::errc::result_out_of_range)
    return text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  return error == std::errc() ? value : 0;
}

int DuihuanWindow::Count() const {
  return _inputField ? ParseCount(_inputField->text()) : 0;
}

void DuihuanWindow::SetCount(int count) {
  if (_inputField) _inputField->SetText(std::to_string(count));
  DuihuanRefresh();
}

// As many nines as the field takes characters; a field that takes more digits than a count has
// holds the largest count.
int DuihuanWindow::MaxCount() const {
  const int limit = _inputField ? _inputField->characterLimit() : 0;
  if (limit <= 0 || limit > std::numeric_limits<int>::digits10) return std::numeric_limits<int>::max();
  int largest = 0;
  for (int i = 0; i < limit; ++i) largest = largest * 10 + 9;
  return largest;
}

// A count below 1 shows the cost of one. Totals are worked in 64 bits: a large count's cost passes
// the 32-bit range and is shown as it is.
void DuihuanWindow::DuihuanRefresh() {
  const DuihuanData* duihuan = DuihuanManager::Instance().GetDuihuanData(_duihuanId);
  if (!duihuan) return;
  const int64_t n = std::max(Count(), 1);
  const ItemManager& items = ItemManager::Instance();
  const GameManager& game = GameManager::Instance();
  if (_duihuanName) _duihuanName->SetText(items.ItemName(duihuan->createId));
  std::string cost;
  if (duihuan->itemId > 0) {
    cost += items.ItemName(duihuan->itemId) + ": " +
            UnityUtils::CountShow(game.ItemCount(duihuan->itemId), n * duihuan->itemCount);
  }
  if (duihuan->jinqian > 0) cost += "金钱：" + UnityUtils::CountShow(game.Jinqian(), n * duihuan->jinqian);
  if (_desc) _desc->SetText(cost);
}

// Plus stops at the largest count the field holds rather than write one that it would cut.
void DuihuanWindow::AddBtn() {
  const int count = Count();
  SetCount(count < MaxCount() ? count + 1 : count);
}

void DuihuanWindow::JianBtn() {
  SetCount(std::max(Count() - 1, 1));
}

// Totals are worked in 64 bits, so no count can wrap them; a count that would take the made item
// past its stack's limit is refused before anything is paid.
void DuihuanWindow::DuihuanBtn() {
  const DuihuanData* duihuan = DuihuanManager::Instance().GetDuihuanData(_duihuanId);
  const int n = Count();
  if (!duihuan || n <= 0) return;
  WindowManager& windows = WindowManager::Instance();
  GameManager& game = GameManager::Instance();
  const ItemManager& items = ItemManager::Instance();
  const int64_t b = static_cast<int64_t>(n) * duihuan->itemCount;
  const int64_t c = static_cast<int64_t>(n) * duihuan->jinqian;
  if (b < 0 || c < 0) return windows.Prompt("数据异常");
  if (static_cast<int64_t>(game.ItemCount(duihuan->createId)) + n > Param::ItemMaxCount)
    return windows.Prompt(items.ItemName(duihuan->createId) + " 数量已达上限");
  if (duihuan->itemId > 0 && game.ItemCount(duihuan->itemId) < b)
    return windows.Prompt(items.ItemName(duihuan->itemId) + " 数量不足");
  if (c > 0 && game.Jinqian() < c) return windows.Prompt("金钱不足");
  game.AddItem(duihuan->createId, n);
  if (duihuan->itemId > 0) game.AddItem(duihuan->itemId, static_cast<int>(-b));
  game.AddJinqian(-c);
  windows.Prompt(items.ItemName(duihuan->createId) + " 兑换成功");
  DuihuanCountHide();
  windows.MainRefresh();
  SaveGameOrTell();
}
