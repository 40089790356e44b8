#pragma once

#include <any>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "data/EquipItem.h"
#include "data/GameEnums.h"
#include "data/Item.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "player/SaveRole.h"
#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/common/EventListener.h"
#include "ui/common/ItemItem.h"
#include "ui/common/Nav.h"
#include "ui/heroes/ItemDetailPanel.h"
#include "ui/heroes/SlotItem.h"
#include "ui/heroes/XiangqianWindow.h"
#include "ui/heroes/ZaichuWindow.h"

// The forging workshop, one tab per kind of forging: strengthening (with the guard stone),
// inscription, socketing and gem removal (by chance, or safely after a rewarded video) and gem
// merging. Each tab lists what it works on, ten a page; a tapped entry opens the item panel and
// the tab's dialog. The window checks what the player holds, in a fixed order, and pays before it
// calls the rule (merging pays itself); a refusal is a toast and pays nothing.
class DuanzaoWindow : public UiComponent {
 public:
  // The safe removal waits this long after its video's reward.
  static constexpr float SafeRemovalDelay = 0.1f;

  void Init();
  void Show();
  void Hide();

  void QianghuaShow();
  void MingwenShow();
  void XianqianShow();
  void HechengShow();
  void PrePage();
  void NextPage();
  void CloseAllDialog();
  void QianghuaClick();
  void HujianToggleClick(bool isOn);
  void RoleSelectClick();
  void MingwenClick();
  void HechengAddBtnClick();
  void HechengJianBtnClick();
  void HechengClick();
  void Xiangqian();
  void Zaichu();
  void Zaichu2();
  void XiangqianWindowShow(int itemId, int slotIndex);
  void ZaichuWindowShow(int index);
  void ItemClick(std::string_view eventName, const std::any& udata);

  const std::shared_ptr<Item>& CurrentItem() const { return _currentItem; }
  int SlotIndex() const { return _slotIndex; }
  int GemstoneItemId() const { return _gemstoneItemId; }
  int hechengCount() const { return _hechengCount; }

 private:
  struct Dialogs {
    engine::Ref<engine::GameObject> qianghua;
    engine::Ref<engine::Text> qianghuaText;
    engine::Ref<engine::GameObject> qianghuaBtn;
    engine::Ref<engine::Toggle> hujian;
    engine::Ref<engine::Text> hujianLabel;
    engine::Ref<engine::GameObject> mingwen;
    engine::Ref<engine::Text> mingwenText;
    engine::Ref<engine::GameObject> selectBtn;
    engine::Ref<engine::GameObject> mingwenBtn;
    engine::Ref<engine::GameObject> xiangqian;
    engine::Ref<engine::Text> xiangqianText;
    engine::Ref<engine::GameObject> slotContent;
    engine::Ref<engine::GameObject> hecheng;
    engine::Ref<engine::Text> hechengText;
    engine::Ref<engine::GameObject> count;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::GameObject> hechengBtn;
  };
  // A safe removal decided at the tap: the piece, its socket and the gem seen there.
  struct SafeRemoval {
    std::shared_ptr<EquipItem> piece;
    int slotIndex = -1;
    int gemId = 0;
  };

  void FindParts();
  void FindDialogs();
  void BindButtons();
  void ShowTab(DuanzaoType type, const engine::Ref<Nav>& nav);
  void HideAllNav();
  void RefreshItems();
  std::vector<std::shared_ptr<Item>> Candidates() const;
  void RefreshItemDialog();
  void QianghuaDialogShow();
  void MingwenDialogShow();
  void RefreshMingwenText();
  void XiangqianDialogShow();
  void RefreshXiangqian();
  void HechengDialogShow();
  void RefreshHechengText();
  EquipItem* CurrentPiece() const;
  // The removal checks shared by both kinds; false (after its toast) on a refusal.
  bool AbleZaichu(const EquipItem& piece, int slotIndex) const;
  void Zhaichu2(const SafeRemoval& removal);
  // After a gem went in or out: the base screen, the socket rows when they show that piece, the list, the
  // save.
  void AfterGemChange(const EquipItem& piece);

  DuanzaoType _duanzaoType = DuanzaoType::强化;
  std::shared_ptr<Item> _currentItem;
  int _slotIndex = -1;
  int _gemstoneItemId = 0;
  int _hechengCount = 1;
  std::shared_ptr<Role> _role;
  int _limit = 10;
  int _currentPage = 1;
  int _totalPage = 1;
  CellList<SlotItem> _slotItems{"Prefabs/UI/SlotItem"};

  std::array<engine::Ref<Nav>, 4> _navs;
  std::vector<std::shared_ptr<Item>> _candidates;
  std::vector<engine::Ref<ItemItem>> _itemItems;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _pageText;
  ItemDetailPanel _itemDialog;
  Dialogs _dialogs;
  engine::Ref<::XiangqianWindow> _xiangqianWindow;
  engine::Ref<::ZaichuWindow> _zaichuWindow;
  EventListener _itemListener;
};
