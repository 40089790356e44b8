/*
 * Lists the recruiting offers and carries out the one the player picks. Refresh asks the game for
 * the offer ids and gives each cell one; a cell's button comes back as an event, which ends in
 * Recruit. Recruit tests the costs, lets the helper for the offer's kind refuse a duplicate or
 * grant the role, and only then takes payment, redraws and saves.
 */
#include "ui/economy/XunfangWindow.h"

#include <string>
#include <vector>

#include "data/BuildManager.h"
#include "data/DuihuanManager.h"
#include "data/ItemManager.h"
#include "data/RoleManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"

namespace {

// A troop offer unlocks its building for the expansion window; the troop itself comes with
// building it. False (with the toast) when the troop is on its way or had already.
bool RecruitBudui(const DuihuanData& duihuan) {
  GameManager& game = GameManager::Instance();
  const int roleId = BuildManager::Instance().BuildToRoleId(duihuan.createId);
  const std::string& name = RoleManager::Instance().RoleName(roleId);
  // Three stages count as a repeat: the building is unlocked but not built, it is built, or the
  // troop is already there. Testing only the last would let the offer be paid twice while the
  // building waits.
  if (game.UnlockBuild(duihuan.createId) || game.IsBuilt(duihuan.createId) || game.HaveBudui(roleId)) {
    WindowManager::Instance().Prompt(name + " 无法重复兑换");
    return false;
  }
  game.AddUnlockBuildId(duihuan.createId);
  game.AddDuihuanBuduiMessage(duihuan.createId);
  WindowManager::Instance().Prompt(name + " 加入我方，可在扩建中将部队激活");
  EventManager::Instance().Emit(EventText::RefreshMessagePoint);
  return true;
}

bool RecruitXiake(const DuihuanData& duihuan) {
  GameManager& game = GameManager::Instance();
  const std::string& name = RoleManager::Instance().RoleName(duihuan.createId);
  if (game.HaveXiake(duihuan.createId)) {
    WindowManager::Instance().Prompt(name + " 无法重复兑换");
    return false;
  }
  game.AddXiake(duihuan.createId);
  WindowManager::Instance().Prompt(name + " 加入我方");
  return true;
}

}  // namespace

void XunfangWindow::Init() {
  _xunfangItems.SetParent(FindChild("Content/ScrollView/Viewport/Content"));
  CheckTemplate(_xunfangItems.templatePath());
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
  _clickListener.Listen(EventText::XunfangItemClick, engine::RefTo(this), &XunfangWindow::XunfangItemClick);
  Hide();
}

void XunfangWindow::Show() {
  Refresh();
  SetVisible(true);
}

void XunfangWindow::Hide() {
  SetVisible(false);
}

void XunfangWindow::Refresh() {
  const std::vector<int> ids = GameManager::Instance().XunfaDuihuanIds();
  _xunfangItems.Prepare(ids.size());
  // The second bound covers a list that could not make as many cells as there are ids.
  for (size_t i = 0; i < ids.size() && i < _xunfangItems.size(); ++i) _xunfangItems[i]->Show(ids[i]);
}

void XunfangWindow::XunfangItemClick(std::string_view, const std::any& udata) {
  // The pointer form of any_cast gives null for another payload type, so such an event is ignored
  // instead of throwing.
  if (const int* id = std::any_cast<int>(&udata)) Recruit(*id);
}

void XunfangWindow::Recruit(int duihuanId) {
  const DuihuanData* duihuan = DuihuanManager::Instance().GetDuihuanData(duihuanId);
  if (!duihuan || (duihuan->duihuanType != DuihuanType::侠客 && duihuan->duihuanType != DuihuanType::部队))
    return;
  WindowManager& windows = WindowManager::Instance();
  GameManager& game = GameManager::Instance();
  // An item id of 0 means no item is asked for. With a count of 5, holding 4 is refused and
  // holding 5 passes.
  if (duihuan->itemId > 0 && game.ItemCount(duihuan->itemId) < duihuan->itemCount)
    return windows.Prompt(ItemManager::Instance().ItemName(duihuan->itemId) + " 数量不足");
  if (duihuan->jinqian > 0 && game.Jinqian() < duihuan->jinqian) return windows.Prompt("金钱不足");
  // The grant comes before the payment, so a refused duplicate costs nothing.
  const bool recruited =
      duihuan->duihuanType == DuihuanType::部队 ? RecruitBudui(*duihuan) : RecruitXiake(*duihuan);
  if (!recruited) return;
  if (duihuan->itemId > 0) game.AddItem(duihuan->itemId, -duihuan->itemCount);
  // Widened before the sign changes, so the negation is done in 64 bits.
  game.AddJinqian(-static_cast<int64_t>(duihuan->jinqian));
  windows.MainRefresh();
  Refresh();
  SaveGameOrTell();
}
