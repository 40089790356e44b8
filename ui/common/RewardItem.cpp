/*
 * Fills a reward cell in one of three forms and answers a click according to the form shown last.
 * Show handles items, while ShowJinqian and ShowExperience go through ShowAmount with their own
 * type, icon and name. _rewardItemType tells the click whether _item or _value counts, so it is
 * set together with them.
 */
#include "ui/common/RewardItem.h"

#include <string>

#include "data/ColorManager.h"
#include "data/ItemManager.h"
#include "ui/WindowManager.h"

namespace {

constexpr engine::Color kOpaqueWhite{1, 1, 1, 1};

}  // namespace

void RewardItem::Init() {
  _icon = FindChild<engine::Image>("Image/Icon");
  _count = FindChild<engine::Text>("Image/Count");
  _itemName = FindChild<engine::Text>("Name");
  BindButton("Image", [this] { RewardItemClick(); });
}

void RewardItem::Show(std::shared_ptr<Item> item) {
  _rewardItemType = RewardItemType::物品;
  _item = std::move(item);
  const ItemManager& items = ItemManager::Instance();
  // A null item still shows the cell, with the icon looked up for id 0, a count of 0 and an empty
  // name; clicking it does nothing.
  const int itemId = _item ? _item->itemId : 0;
  if (_icon) {
    _icon->SetSprite(items.ItemIcon(itemId));
    _icon->SetColor(ColorManager::HtmlToColor("#AD8863"));
  }
  if (_count) _count->SetText(std::to_string(_item ? _item->itemCount : 0));
  if (_itemName)
    _itemName->SetText(_item ? items.ItemNameWithColor(itemId, _item->itemLevel) : std::string());
  SetVisible(true);
}

void RewardItem::ShowJinqian(int jinqian) {
  // Money has the type 元宝, although its label and click message say 金钱.
  ShowAmount(RewardItemType::元宝, jinqian, ItemManager::Instance().JinqianIcon(), "金钱");
}

void RewardItem::ShowExperience(int experience) {
  ShowAmount(RewardItemType::经验, experience, ItemManager::Instance().ExperienceIcon(), "经验");
}

void RewardItem::ShowAmount(RewardItemType type, int value, const std::string& icon, const char* name) {
  _rewardItemType = type;
  _value = value;
  // Lets go of an item shown earlier, so this cell no longer keeps it alive.
  _item = nullptr;
  if (_icon) {
    _icon->SetSprite(icon);
    // Undoes the tint that Show puts on item icons, which would otherwise carry over when the cell
    // is reused.
    _icon->SetColor(kOpaqueWhite);
  }
  if (_count) _count->SetText(std::to_string(value));
  if (_itemName) _itemName->SetText(name);
  SetVisible(true);
}

void RewardItem::RewardItemClick() {
  WindowManager& windows = WindowManager::Instance();
  switch (_rewardItemType) {
    case RewardItemType::物品:
      if (_item) windows.ItemDialog(_item, false);
      return;
    case RewardItemType::经验:
      return windows.Dialog("获得经验" + std::to_string(_value));
    case RewardItemType::元宝:
      return windows.Dialog("获得金钱" + std::to_string(_value));
  }
}
