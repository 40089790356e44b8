#include "ui/heroes/ZhenrongWindow.h"

#include <string>
#include <vector>

#include "data/RoleManager.h"
#include "foundation/ButtonPress.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/common/SaveFeedback.h"

namespace {

std::string SlotPath(int index) {
  return "Content/Xiake/ZhenrongItem" + std::to_string(index);
}

}  // namespace

void ZhenrongWindow::Init() {
  _content = FindChild("Content/XiakeList/ScrollView/Viewport/Content");
  _xiakeItems.SetParent(_content);
  CheckTemplate(_xiakeItems.templatePath());
  for (int index = 1; index <= SlotCount; ++index) {
    _roleImages[static_cast<size_t>(index - 1)] = FindChild<engine::Image>(SlotPath(index) + "/RoleImage");
    _borders[static_cast<size_t>(index - 1)] = FindChild(SlotPath(index) + "/Border");
    BindSlot(index);
  }
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/CloseBtn", [this] { Hide(); });
  _clickListener.Listen(EventText::ZhenrongWindowItemClick, engine::RefTo(this),
                        &ZhenrongWindow::ZhenrongWindowItemClick);
  Hide();
}

void ZhenrongWindow::BindSlot(int index) {
  engine::Ref<ButtonPress> press = FindChild<ButtonPress>(SlotPath(index));
  if (!press) return;
  press->onClick.push_back([this, index] { SetBorder(index); });
  press->onPress.push_back([this, index] { RemoveZhenrongItem(index); });
}

void ZhenrongWindow::Show() {
  const std::vector<std::shared_ptr<Role>> list =
      GameManager::Instance().RoleList(EquipWindowSortType::默认排序);
  _xiakeItems.Prepare(list.size());
  for (size_t i = 0; i < list.size() && i < _xiakeItems.size(); ++i)
    _xiakeItems[i]->Show(list[i], XiakeItemClickType::ZhenrongWindow);
  SetBorder(1);
  RefreshSlots();
  SetVisible(true);
}

void ZhenrongWindow::Hide() {
  SetVisible(false);
}

void ZhenrongWindow::RefreshSlots() {
  const ::Save* save = GameManager::Instance().Save();
  for (size_t i = 0; i < _roleImages.size(); ++i) {
    const engine::Ref<engine::Image>& image = _roleImages[i];
    if (!image) continue;
    const int roleId = save ? save->battleRoleIds[i] : 0;
    image->owner().SetActive(roleId > 0);
    if (roleId <= 0) continue;
    image->SetSprite(RoleManager::Instance().RoleSprite(roleId));
    image->SetNativeSize();
  }
}

void ZhenrongWindow::SetBorder(int index) {
  _index = index;
  for (size_t i = 0; i < _borders.size(); ++i) {
    if (_borders[i]) _borders[i]->SetActive(static_cast<int>(i) + 1 == index);
  }
}

void ZhenrongWindow::RemoveZhenrongItem(int index) {
  GameManager::Instance().SetZhenrong(index - 1, 0);
  RefreshSlots();
  SaveGameOrTell();
}

void ZhenrongWindow::ZhenrongWindowItemClick(std::string_view, const std::any& udata) {
  Role* const* role = std::any_cast<Role*>(&udata);
  if (!role || !*role) return;
  GameManager::Instance().SetZhenrong(_index - 1, (*role)->roleId);
  RefreshSlots();
  SaveGameOrTell();
}
