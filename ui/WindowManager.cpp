#include "ui/WindowManager.h"

#include "engine/Log.h"
#include "player/PlayerFeedback.h"
#include "ui/RootObjects.h"
#include "ui/WindowFeedback.h"
#include "ui/battle/BattleWindowView.h"

template <class T>
bool WindowManager::FindWindow(std::string_view path, engine::Ref<T>& window) {
  engine::Ref<engine::GameObject> object = _canvasTransform->Find(path);
  window = object ? object->GetComponent<T>() : nullptr;
  if (window) return true;
  std::string where = "Canvas/" + std::string(path);
  engine::LogError(object ? "WindowManager: \"" + where + "\" has no " + PlainTypeName<T>()
                          : "WindowManager: the canvas has no window at \"" + where + "\"");
  return false;
}

template <class T>
bool WindowManager::InitWindow(const engine::Ref<T>& window) {
  if (!window) return false;
  window->Init();
  return window->missingChildren().empty();
}

template <class T>
T* WindowManager::Use(const engine::Ref<T>& window, std::string_view name) {
  if (!window) engine::LogError("WindowManager: no " + std::string(name) + " to open");
  return window.get();
}

bool WindowManager::Init() {
  _canvasTransform = FindRootObject("Canvas");
  if (!_canvasTransform) {
    engine::LogError("WindowManager: there is no Canvas");
    return false;
  }
  _main = _canvasTransform->Find("Main");
  bool complete = static_cast<bool>(_main);
  if (!_main) engine::LogError("WindowManager: the canvas has no \"Main\"");

  // Pop-ups first, then the base screens and the battle overlay; each group is found before any of
  // it is initialised.
  complete &= FindWindow("PromptLayer/JoinXiakeWindow", _joinXiakeWindow);
  complete &= FindWindow("PromptLayer/LevelWindow", _levelWindow);
  complete &= FindWindow("PromptLayer/RoleWindow", _roleWindow);
  complete &= FindWindow("PromptLayer/ItemDialogWindow", _itemDialogWindow);
  complete &= FindWindow("PromptLayer/SkillDialogWindow", _skillDialogWindow);
  complete &= FindWindow("PromptLayer/DialogWindow", _dialogWindow);
  complete &= FindWindow("PromptLayer/ConfirmWindow", _confirmWindow);
  complete &= FindWindow("PromptLayer/PromptWindow", _promptWindow);
  complete &= FindWindow("PromptLayer/RoleListWindow", _roleListWindow);
  complete &= FindWindow("PromptLayer/ItemListWindow", _itemListWindow);
  complete &= FindWindow("PromptLayer/SettingWindow", _settingWindow);
  complete &= FindWindow("PromptLayer/ErrorWindow", _errorWindow);
  complete &= FindWindow("PromptLayer/GetItemWindow", _getItemWindow);
  complete &= FindWindow("PromptLayer/ItemHelpWindow", _itemHelpWindow);
  complete &= InitWindow(_joinXiakeWindow);
  complete &= InitWindow(_levelWindow);
  complete &= InitWindow(_roleWindow);
  complete &= InitWindow(_itemDialogWindow);
  complete &= InitWindow(_skillDialogWindow);
  complete &= InitWindow(_dialogWindow);
  complete &= InitWindow(_confirmWindow);
  complete &= InitWindow(_promptWindow);
  complete &= InitWindow(_roleListWindow);
  complete &= InitWindow(_itemListWindow);
  complete &= InitWindow(_settingWindow);
  complete &= InitWindow(_errorWindow);
  complete &= InitWindow(_getItemWindow);
  complete &= InitWindow(_itemHelpWindow);

  complete &= FindWindow("Main/Windows/MenuWindow", _menuWindow);
  complete &= FindWindow("Main/Windows/MainWindow", _mainWindow);
  complete &= FindWindow("Main/Windows/ItemWindow", _itemWindow);
  complete &= FindWindow("Main/Windows/XiakeWindow", _xiakeWindow);
  complete &= FindWindow("Main/Windows/EquipListWindow", _equipListWindow);
  complete &= FindWindow("Main/Windows/EquipWindow", _equipWindow);
  complete &= FindWindow("Main/Windows/DuanzaoWindow", _duanzaoWindow);
  complete &= FindWindow("Main/Windows/ZhenrongWindow", _zhenrongWindow);
  complete &= FindWindow("Battle/BattleWindow", _battleWindow);
  complete &= FindWindow("Battle/BattleWindow/WinWindow", _winWindow);
  complete &= FindWindow("Main/Windows/XunlianWindow", _xunlianWindow);
  complete &= FindWindow("Main/Windows/KuojianWindow", _kuojianWindow);
  complete &= FindWindow("Main/Windows/JianghuWindow", _jianghuWindow);
  complete &= FindWindow("Main/Windows/ImportantWindow", _importantWindow);
  complete &= FindWindow("Main/Windows/XunfangWindow", _xunfangWindow);
  complete &= FindWindow("Main/Windows/DuihuanWindow", _duihuanWindow);
  complete &= FindWindow("Main/Windows/MessageWindow", _messageWindow);
  complete &= InitWindow(_menuWindow);
  complete &= InitWindow(_mainWindow);
  complete &= InitWindow(_itemWindow);
  complete &= InitWindow(_xiakeWindow);
  complete &= InitWindow(_equipListWindow);
  complete &= InitWindow(_equipWindow);
  complete &= InitWindow(_duanzaoWindow);
  complete &= InitWindow(_zhenrongWindow);
  complete &= InitWindow(_battleWindow);
  complete &= InitWindow(_winWindow);
  complete &= InitWindow(_xunlianWindow);
  complete &= InitWindow(_kuojianWindow);
  complete &= InitWindow(_jianghuWindow);
  complete &= InitWindow(_importantWindow);
  complete &= InitWindow(_xunfangWindow);
  complete &= InitWindow(_duihuanWindow);
  complete &= InitWindow(_messageWindow);
  // Player-state operations tell the player through these windows from now on.
  PlayerFeedback::Install(&WindowFeedback::Shared());
  BattleView::Install(&BattleWindowView::Shared());
  return complete;
}

void WindowManager::Prompt(const std::string& content) {
  if (auto* window = Use(_promptWindow, "PromptWindow")) window->Show(content, PromptType::Normal);
}

void WindowManager::Error(const std::string& content) {
  if (auto* window = Use(_promptWindow, "PromptWindow")) window->Show(content, PromptType::Error);
}

void WindowManager::Dialog(const std::string& dialogContent, DialogType dialogType,
                           engine::TextAnchor alignment, DialogWindow::Action action, float durationTime) {
  if (auto* window = Use(_dialogWindow, "DialogWindow"))
    window->Show(dialogContent, dialogType, alignment, std::move(action), durationTime);
}

void WindowManager::Confirm(const std::string& content, ConfirmWindow::ConfirmCallBack action, std::any obj,
                            ConfirmWindow::Action cancelAction, const std::string& yes,
                            const std::string& no) {
  if (auto* window = Use(_confirmWindow, "ConfirmWindow"))
    window->Show(content, std::move(action), std::move(obj), std::move(cancelAction), yes, no);
}

void WindowManager::SkillDialog(int skillId, int lv) {
  if (auto* window = Use(_skillDialogWindow, "SkillDialogWindow")) window->Show(skillId, lv);
}

void WindowManager::ShowMenu() {
  if (auto* window = Use(_menuWindow, "MenuWindow")) window->Show();
}

void WindowManager::ErrorWindow() {
  if (auto* window = Use(_errorWindow, "ErrorWindow")) window->Show();
}

void WindowManager::ShowMain() {
  if (auto* window = Use(_mainWindow, "MainWindow")) window->Show();
}

void WindowManager::MainRefresh() {
  if (auto* window = Use(_mainWindow, "MainWindow")) window->Refresh();
}

void WindowManager::MainHide() {
  if (auto* main = Use(_main, "Main")) main->SetActive(false);
}

void WindowManager::MainShow() {
  if (auto* main = Use(_main, "Main")) main->SetActive(true);
}

void WindowManager::LevelWindowShow(int level, LevelItemType levelItemType) {
  if (auto* window = Use(_levelWindow, "LevelWindow")) window->Show(level, levelItemType);
}

void WindowManager::JianghuWindow() {
  if (auto* window = Use(_jianghuWindow, "JianghuWindow")) window->Show();
}

void WindowManager::JoinXiakeWindow(std::vector<JoinData> joinDatas) {
  if (auto* window = Use(_joinXiakeWindow, "JoinXiakeWindow")) window->Show(std::move(joinDatas));
}

void WindowManager::RoleWindowShow(int roleId) {
  if (auto* window = Use(_roleWindow, "RoleWindow")) window->Show(roleId);
}

void WindowManager::RoleWindowShow(const LevelItemData& levelItemData) {
  if (auto* window = Use(_roleWindow, "RoleWindow")) window->Show(levelItemData);
}

void WindowManager::ItemDialog(std::shared_ptr<Item> item, bool ableSell) {
  if (auto* window = Use(_itemDialogWindow, "ItemDialogWindow")) window->Show(std::move(item), ableSell);
}

void WindowManager::RoleList(std::vector<std::shared_ptr<Role>> roleList,
                             RoleListWindow::RoleListAction action) {
  if (auto* window = Use(_roleListWindow, "RoleListWindow"))
    window->Show(std::move(roleList), std::move(action));
}

void WindowManager::ItemList(std::vector<std::shared_ptr<Item>> itemList,
                             ItemListWindow::ItemListAction action) {
  if (auto* window = Use(_itemListWindow, "ItemListWindow"))
    window->Show(std::move(itemList), std::move(action));
}

void WindowManager::GetItemWindow(std::vector<std::shared_ptr<Item>> items, int jinqian) {
  if (auto* window = Use(_getItemWindow, "GetItemWindow")) window->Show(std::move(items), jinqian);
}

void WindowManager::GetItemWindowMg() {
  if (auto* window = Use(_getItemWindow, "GetItemWindow")) window->ShowMg();
}

void WindowManager::ItemHelpShow() {
  if (auto* window = Use(_itemHelpWindow, "ItemHelpWindow")) window->Show();
}

void WindowManager::BattleWindowShow() {
  if (auto* window = Use(_battleWindow, "BattleWindow")) window->Show();
}

void WindowManager::BattleWindwoHide() {
  if (auto* window = Use(_battleWindow, "BattleWindow")) window->Hide();
}

void WindowManager::XiakeWindow() {
  if (auto* window = Use(_xiakeWindow, "XiakeWindow")) window->Show();
}

void WindowManager::ZhenrongWindow() {
  if (auto* window = Use(_zhenrongWindow, "ZhenrongWindow")) window->Show();
}

void WindowManager::XunlianWindow() {
  if (auto* window = Use(_xunlianWindow, "XunlianWindow")) window->Show();
}

void WindowManager::EquipListWindow() {
  if (auto* window = Use(_equipListWindow, "EquipListWindow")) window->Show();
}

void WindowManager::EquipWindow(std::shared_ptr<Role> role) {
  if (auto* window = Use(_equipWindow, "EquipWindow")) window->Show(std::move(role));
}

void WindowManager::DuanzaoWindow() {
  if (auto* window = Use(_duanzaoWindow, "DuanzaoWindow")) window->Show();
}

void WindowManager::ItemWindow() {
  if (auto* window = Use(_itemWindow, "ItemWindow")) window->Show();
}

void WindowManager::XunfangWindowShow() {
  if (auto* window = Use(_xunfangWindow, "XunfangWindow")) window->Show();
}

void WindowManager::DuihuanWindowShow(DuihuanType duihuanType) {
  if (auto* window = Use(_duihuanWindow, "DuihuanWindow")) window->Show(duihuanType);
}

void WindowManager::KuojianWindow() {
  if (auto* window = Use(_kuojianWindow, "KuojianWindow")) window->Show();
}

void WindowManager::ImportantWindowShow() {
  if (auto* window = Use(_importantWindow, "ImportantWindow")) window->Show();
}

void WindowManager::ShowSettingWindow(bool isBattle) {
  if (auto* window = Use(_settingWindow, "SettingWindow")) window->Show(isBattle);
}

void WindowManager::MessageWindowShow() {
  if (auto* window = Use(_messageWindow, "MessageWindow")) window->Show();
}
