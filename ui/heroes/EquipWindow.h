/*
 * Declares the equipment window, whose methods are split between one source for display and
 * selection and another for changing equipment. The role, the current slot and the selected item
 * are the state both halves share. The display half sets them, and the changing half writes
 * through them into the role and then calls Refresh.
 */
#pragma once

#include <any>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "data/Item.h"
#include "data/SwithchEquipType.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "player/SaveRole.h"
#include "ui/UiComponent.h"
#include "ui/common/AtkTypeUI.h"
#include "ui/common/EventListener.h"
#include "ui/common/GenderTypeUI.h"
#include "ui/common/ItemItem.h"
#include "ui/heroes/EquipItemUI.h"
#include "ui/heroes/HeroSkillSlots.h"
#include "ui/heroes/ItemDetailPanel.h"

// One person's five gear slots and five manual slots, picture, sect, badges and skills; a paged
// list of the bag's pieces or manuals that fit the slot worked on; a panel with the worn piece and
// one with the candidate tapped. Puts on, takes off and swaps; the player's weapon decides the
// player's role. Every change is saved at once.
class EquipWindow : public UiComponent {
 public:
  // Also the boundary between the two kinds of slot: slot types with values below 5 count as gear,
  // the rest as manuals.
  static constexpr int GearSlots = 5;
  // Sizes the switch button arrays, which are walked with the same indices as the five entries of
  // _skillItems.
  static constexpr int MijiSlots = 5;

  void Init();
  void Show(std::shared_ptr<Role> role);
  void Hide();
  void Refresh();
  void SwitchEquip(SwithchEquipType slot);
  void SwithchBtnClick(int index);
  void EquipAdd();
  void EquipRemove();
  void CurrentEquipClose();
  void EquipClose();
  void PrePage();
  void NextPage();
  void LeftArrow();
  void RightArrow();

  void SwithchEquip(std::string_view eventName, const std::any& udata);
  void ItemClick(std::string_view eventName, const std::any& udata);

  const std::shared_ptr<Role>& role() const { return _role; }
  SwithchEquipType currentSlot() const { return _currentSwithchEquipType; }
  int currentPage() const { return _currentPage; }

 private:
  void FindParts();
  ItemDetailPanel FindPanel(const std::string& path);
  void BindButtons();
  void RefreshRoleInfo();
  void RefreshItems();
  std::vector<std::shared_ptr<Item>> GetEquipItems() const;
  std::string ListTitle() const;
  void RefreshSwitchButtons();
  void ShowEquipContent(std::shared_ptr<Item> piece);
  void ShowMijiContent(std::shared_ptr<Item> manual);
  void ShowCurrentEquipContent(const std::shared_ptr<EquipItem>& piece);
  void ShowCurrentMijiContent(int itemId);
  bool IsGearSlot() const;
  // Points into the current role, so writing through it changes the role itself although the
  // method is const. Needs a non-null _role and a gear slot.
  std::shared_ptr<EquipItem>* GearField(SwithchEquipType slot) const;
  int32_t* MijiField(SwithchEquipType slot) const;
  // Returns false when nothing was changed, and EquipAdd then skips both redraw and save.
  bool PutOnGear();
  bool LearnMiji();
  void RefreshPlayerRoleId();

  // Shared with whoever passed it to Show, so changes made here are seen by the other holders too.
  std::shared_ptr<Role> _role;
  SwithchEquipType _currentSwithchEquipType = SwithchEquipType::Wuqi;
  // Candidate shown in the _equip panel and used by EquipAdd; null when nothing is selected.
  std::shared_ptr<Item> _selectedItem;
  int _limit = 10;
  int _currentPage = 1;
  int _totalPage = 1;
  // Dark red, 155/255 or about 0.61 in the red channel, for the switch button of the manual slot
  // worked on.
  engine::Color _color{155.0f / 255.0f, 0, 0, 1};

  // Holds every page of the list, not just the visible one, and keeps the items alive while their
  // cells are shown.
  std::vector<std::shared_ptr<Item>> _candidates;
  std::vector<engine::Ref<ItemItem>> _itemItems;
  HeroSkillSlots::Slots _skillItems;
  std::array<engine::Ref<EquipItemUI>, GearSlots> _equipItemUIs;
  std::array<engine::Ref<engine::Image>, MijiSlots> _switchBtnImages;
  std::array<engine::Ref<engine::Text>, MijiSlots> _switchBtnTexts;
  engine::Ref<AtkTypeUI> _atkTypeUI;
  engine::Ref<GenderTypeUI> _genderTypeUI;
  engine::Ref<engine::Image> _xiakeImage;
  engine::Ref<engine::Text> _menpaiName;
  ItemDetailPanel _currentEquip;
  ItemDetailPanel _equip;
  engine::Ref<engine::GameObject> _helpIcon;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _pageText;
  engine::Ref<engine::GameObject> _leftArrow;
  engine::Ref<engine::GameObject> _rightArrow;
  EventListener _swithchListener;
  EventListener _itemListener;
};
