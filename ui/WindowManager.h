#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"
#include "data/Item.h"
#include "data/JoinData.h"
#include "data/LevelItemData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "foundation/UnitySingleton.h"
#include "player/SaveRole.h"
#include "ui/ErrorWindow.h"
#include "ui/MenuWindow.h"
#include "ui/base/MainWindow.h"
#include "ui/battle/BattleWindow.h"
#include "ui/common/ConfirmWindow.h"
#include "ui/common/DialogType.h"
#include "ui/common/DialogWindow.h"
#include "ui/common/GetItemWindow.h"
#include "ui/common/ItemDialogWindow.h"
#include "ui/common/ItemHelpWindow.h"
#include "ui/common/ItemListWindow.h"
#include "ui/common/PromptWindow.h"
#include "ui/common/RoleListWindow.h"
#include "ui/common/RoleWindow.h"
#include "ui/common/SkillDialogWindow.h"
#include "ui/economy/DuihuanWindow.h"
#include "ui/economy/ImportantWindow.h"
#include "ui/economy/ItemWindow.h"
#include "ui/economy/KuojianWindow.h"
#include "ui/economy/MessageWindow.h"
#include "ui/economy/SettingWindow.h"
#include "ui/economy/XunfangWindow.h"
#include "ui/heroes/DuanzaoWindow.h"
#include "ui/heroes/EquipListWindow.h"
#include "ui/heroes/EquipWindow.h"
#include "ui/heroes/XiakeWindow.h"
#include "ui/heroes/XunlianWindow.h"
#include "ui/heroes/ZhenrongWindow.h"
#include "ui/level/JianghuWindow.h"
#include "ui/level/JoinXiakeWindow.h"
#include "ui/level/LevelWindow.h"
#include "ui/level/WinWindow.h"

// The one door to every screen, toast, dialog and confirmation. Init finds the thirty windows of
// the authored canvas by their fixed paths and initialises them in a fixed order; the facade
// forwards each call to one window. Main thread only: other threads hand over first.
//
//   WindowManager::Instance().Prompt("保存成功");
//   WindowManager::Instance().Confirm("是否重新开始游戏?", [](const std::any&) { Restart(); });
class WindowManager : public UnitySingleton<WindowManager> {
 public:
  // False, with every missing window or child path in the log, when the canvas is incomplete.
  bool Init();
  void SetCamera(engine::Ref<engine::Camera> camera) { _camera = camera; }

  engine::Ref<engine::Camera> Camera() const { return _camera; }
  engine::Ref<::MainWindow> MainWindow() const { return _mainWindow; }
  engine::Ref<::BattleWindow> BattleWindow() const { return _battleWindow; }
  // The battle result, on the battle screen.
  engine::Ref<::WinWindow> WinWindow() const { return _winWindow; }

  void Prompt(const std::string& content);
  void Error(const std::string& content);
  void Dialog(const std::string& dialogContent, DialogType dialogType = DialogType::Normal,
              engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
              DialogWindow::Action action = {}, float durationTime = 0);
  void Confirm(const std::string& content, ConfirmWindow::ConfirmCallBack action, std::any obj = {},
               ConfirmWindow::Action cancelAction = {}, const std::string& yes = "确定",
               const std::string& no = "取消");
  void SkillDialog(int skillId, int lv);
  void ShowMenu();
  void ErrorWindow();
  void ShowMain();
  void MainRefresh();
  // The base-screen group: hidden for a battle, back as it was afterwards.
  void MainHide();
  void MainShow();
  void LevelWindowShow(int level, LevelItemType levelItemType);
  void JianghuWindow();
  void JoinXiakeWindow(std::vector<JoinData> joinDatas);
  void RoleWindowShow(int roleId);
  void RoleWindowShow(const LevelItemData& levelItemData);
  void ItemDialog(std::shared_ptr<Item> item, bool ableSell);
  void RoleList(std::vector<std::shared_ptr<Role>> roleList, RoleListWindow::RoleListAction action);
  void ItemList(std::vector<std::shared_ptr<Item>> itemList, ItemListWindow::ItemListAction action);
  void GetItemWindow(std::vector<std::shared_ptr<Item>> items, int jinqian);
  void GetItemWindowMg();
  void ItemHelpShow();
  void BattleWindowShow();
  void BattleWindwoHide();
  void XiakeWindow();
  void ZhenrongWindow();
  void XunlianWindow();
  void EquipListWindow();
  void EquipWindow(std::shared_ptr<Role> role);
  void DuanzaoWindow();
  void ItemWindow();
  void XunfangWindowShow();
  void DuihuanWindowShow(DuihuanType duihuanType);
  void KuojianWindow();
  void ImportantWindowShow();
  void ShowSettingWindow(bool isBattle);
  void MessageWindowShow();

 private:
  template <class T>
  bool FindWindow(std::string_view path, engine::Ref<T>& window);
  template <class T>
  static bool InitWindow(const engine::Ref<T>& window);
  template <class T>
  static T* Use(const engine::Ref<T>& window, std::string_view name);

  engine::Ref<engine::GameObject> _canvasTransform;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::GameObject> _main;

  engine::Ref<::JoinXiakeWindow> _joinXiakeWindow;
  engine::Ref<LevelWindow> _levelWindow;
  engine::Ref<RoleWindow> _roleWindow;
  engine::Ref<ItemDialogWindow> _itemDialogWindow;
  engine::Ref<SkillDialogWindow> _skillDialogWindow;
  engine::Ref<DialogWindow> _dialogWindow;
  engine::Ref<ConfirmWindow> _confirmWindow;
  engine::Ref<PromptWindow> _promptWindow;
  engine::Ref<RoleListWindow> _roleListWindow;
  engine::Ref<ItemListWindow> _itemListWindow;
  engine::Ref<SettingWindow> _settingWindow;
  engine::Ref<::ErrorWindow> _errorWindow;
  engine::Ref<::GetItemWindow> _getItemWindow;
  engine::Ref<ItemHelpWindow> _itemHelpWindow;
  engine::Ref<MenuWindow> _menuWindow;
  engine::Ref<::MainWindow> _mainWindow;
  engine::Ref<::ItemWindow> _itemWindow;
  engine::Ref<::XiakeWindow> _xiakeWindow;
  engine::Ref<::EquipListWindow> _equipListWindow;
  engine::Ref<::EquipWindow> _equipWindow;
  engine::Ref<::DuanzaoWindow> _duanzaoWindow;
  engine::Ref<::ZhenrongWindow> _zhenrongWindow;
  engine::Ref<::BattleWindow> _battleWindow;
  engine::Ref<::WinWindow> _winWindow;
  engine::Ref<::XunlianWindow> _xunlianWindow;
  engine::Ref<::KuojianWindow> _kuojianWindow;
  engine::Ref<::JianghuWindow> _jianghuWindow;
  engine::Ref<ImportantWindow> _importantWindow;
  engine::Ref<XunfangWindow> _xunfangWindow;
  engine::Ref<DuihuanWindow> _duihuanWindow;
  engine::Ref<MessageWindow> _messageWindow;
};
