#pragma once

#include <memory>
#include <string>

#include "HeroesFixture.h"
#include "data/ItemManager.h"
#include "ui/heroes/DuanzaoWindow.h"

// The forging window over the new player's game, with pieces made to order.
class DuanzaoTest : public HeroesTest {
 protected:
  static constexpr const char* kWindow = "Main/Windows/DuanzaoWindow";
  static inline const std::string kContent = "Main/Windows/DuanzaoWindow/Content/";
  static inline const std::string kBox = "Main/Windows/DuanzaoWindow/Content/ItemBox/";
  static inline const std::string kSmall = "Main/Windows/DuanzaoWindow/Window/";
  static constexpr int kArmour = 171;
  static constexpr int kGuard = 67;

  void Open() {
    windows().DuanzaoWindow();
    driver_.Step();
  }
  DuanzaoWindow& Window() { return *driver_.Resolve(kWindow)->GetComponent<DuanzaoWindow>(); }
  static std::string Cell(int index) {
    return kContent + "ItemList/Content/ItemItem" + std::to_string(index);
  }
  void Tab(const char* button) { Click(kContent + "Main/BtnBox/" + button); }

  // A piece of armour of that quality, strengthening level and socket count, in the bag.
  static std::shared_ptr<EquipItem> MakePiece(ItemLevel quality, int qianghuaLevel = 0, int sockets = 0) {
    auto piece = std::make_shared<EquipItem>(*ItemManager::Instance().CreateEquipItem(kArmour, quality, 5));
    piece->qianghuaLevel = qianghuaLevel;
    piece->slotDatas.assign(static_cast<size_t>(sockets), SlotData{});
    Game().AddEquipItem(piece);
    return piece;
  }
  // Sets the stack of an item to exactly count.
  static void Hold(int itemId, int count) { Game().AddItem(itemId, count - Game().ItemCount(itemId)); }
};
