#include "ui/battle/BattleWindowView.h"

#include "battle/units/BattleRole.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/WindowManager.h"
#include "ui/battle/BattleRoleMark.h"
#include "ui/battle/BattleWindow.h"
#include "ui/level/WinWindow.h"
#include "ui/startup/Main.h"

namespace {

// A unit holds only widgets this view gave it, so their kind is known without a cast check (the
// bars are refreshed every frame for every unit).
template <class T>
engine::Ref<T> Handed(const BattleWidget& widget) {
  return engine::Ref<T>(static_cast<T*>(widget.get()));
}

}  // namespace

BattleWindowView& BattleWindowView::Shared() {
  static BattleWindowView view;
  return view;
}

BattleWindow* BattleWindowView::Window() {
  engine::Ref<WindowManager> windows = WindowManager::Existing();
  return windows ? windows->BattleWindow().get() : nullptr;
}

void BattleWindowView::Show() {
  engine::Ref<WindowManager> windows = WindowManager::Existing();
  if (!windows) return;
  if (engine::Ref<WinWindow> result = windows->WinWindow()) result->Hide();
  windows->BattleWindowShow();
}

void BattleWindowView::Hide() {
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) windows->BattleWindwoHide();
}

void BattleWindowView::BattleEnd() {
  if (engine::Ref<Main> main = Main::Existing()) main->BattleEnd();
}

void BattleWindowView::RefreshJiasu() {
  if (BattleWindow* window = Window()) window->RefreshJiasu();
}

void BattleWindowView::CloseJiasuWindow() {
  if (BattleWindow* window = Window()) window->CloseJiasuWindow();
}

void BattleWindowView::RefreshBattleExperience(float value) {
  if (BattleWindow* window = Window()) window->RefreshBattleExperience(value);
}

void BattleWindowView::RefreshChooseSkill() {
  if (BattleWindow* window = Window()) window->RefreshChooseSkill();
}

void BattleWindowView::ImportHpFillAmount(float fill) {
  if (BattleWindow* window = Window()) window->ImportHpFillAmount(fill);
}

void BattleWindowView::RefreshChooseBuduiWindow() {
  if (BattleWindow* window = Window()) window->RefreshChooseBuduiWindow();
}

void BattleWindowView::ShowDamageItem(engine::Vector3 position, DamageItemType damageItemType,
                                      std::string_view value) {
  if (BattleWindow* window = Window()) window->ShowDamageItem(position, damageItemType, value);
}

void BattleWindowView::ShowSkill(const BattleRole& battleRole, std::string_view skillName) {
  if (BattleWindow* window = Window()) window->ShowSkill(battleRole, skillName);
}

BattleWidget BattleWindowView::GetHpItem() {
  BattleWindow* window = Window();
  return window ? BattleWidget(window->GetHpItem()) : nullptr;
}

void BattleWindowView::RefreshHpItem(const BattleWidget& hpItem, const BattleRole& battleRole) {
  if (engine::Ref<HpItem> item = Handed<HpItem>(hpItem)) item->Refresh(battleRole);
}

void BattleWindowView::RecycleHpItem(const BattleWidget& hpItem) {
  if (BattleWindow* window = Window()) window->RecycleHpItem(Handed<HpItem>(hpItem));
}

BattleWidget BattleWindowView::GetDebuffItem() {
  BattleWindow* window = Window();
  return window ? BattleWidget(window->GetDebuffItem()) : nullptr;
}

void BattleWindowView::RefreshDebuffItem(const BattleWidget& debuffItem, engine::Vector3 position,
                                         BuffType buffType) {
  if (engine::Ref<DebuffItem> item = Handed<DebuffItem>(debuffItem)) item->Refresh(position, buffType);
}

void BattleWindowView::RecycleDebuffItem(const BattleWidget& debuffItem) {
  if (BattleWindow* window = Window()) window->RecycleDebuffItem(Handed<DebuffItem>(debuffItem));
}

void BattleWindowView::RecycleAllUI() {
  if (BattleWindow* window = Window()) window->RecycleAllUI();
}

void BattleWindowView::RefreshBattleRoleLook(const BattleRole& battleRole) {
  // The plate is part of the unit, not of the overlay: it follows even while the overlay is hidden.
  if (engine::Ref<BattleRoleMark> mark = battleRole.owner().GetComponentInChildren<BattleRoleMark>(true)) {
    mark->Refresh(battleRole);
  }
}

void BattleWindowView::ShowChooseSkill(const std::vector<ChooseSkill>& chooseSkills, bool showAd) {
  if (BattleWindow* window = Window()) window->ShowChooseSkill(chooseSkills, showAd);
}

void BattleWindowView::HideChooseSkill() {
  if (BattleWindow* window = Window()) window->HideChooseSkill();
}

void BattleWindowView::ShowBattleRoleWindow(engine::Ref<BattleRole> battleRole) {
  if (BattleWindow* window = Window()) window->ShowBattleRoleWindow(battleRole);
}

void BattleWindowView::ShowSelectRoleWindow(const std::vector<engine::Ref<BattleRole>>& battleRoles) {
  if (BattleWindow* window = Window()) window->ShowSelectRoleWindow(battleRoles);
}

void BattleWindowView::HideSelectRoleWindow() {
  if (BattleWindow* window = Window()) window->HideSelectRoleWindow();
}

void BattleWindowView::ShowBattleWin(BattleResult battleResult, int experience, int jinqian,
                                     const std::vector<std::shared_ptr<Item>>& items,
                                     const std::vector<BattleRoleExperience>& battleRoleExperiences) {
  engine::Ref<WindowManager> windows = WindowManager::Existing();
  if (engine::Ref<WinWindow> result = windows ? windows->WinWindow() : nullptr)
    result->Show(battleResult, experience, jinqian, items, battleRoleExperiences);
}

void BattleWindowView::ShowGuajiSummary(const std::string& summary) {
  constexpr float kSummarySeconds = 10;
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) {
    windows->Dialog(summary, DialogType::Big, engine::TextAnchor::MiddleCenter, {}, kSummarySeconds);
  }
}

void BattleWindowView::ShowJoinXiake(const std::vector<JoinData>& joinDatas) {
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) windows->JoinXiakeWindow(joinDatas);
}
