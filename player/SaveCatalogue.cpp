#include "player/SaveCatalogue.h"

#include <algorithm>
#include <string>

#include "data/ItemManager.h"
#include "data/RoleManager.h"
#include "engine/Log.h"

namespace {

class Pruner {
 public:
  explicit Pruner(const SaveCatalogue& catalogue) : catalogue_(catalogue) {}

  int dropped() const { return dropped_; }

  bool KnownRole(int roleId) const { return !catalogue_.hasRole || catalogue_.hasRole(roleId); }
  bool KnownItem(int itemId) const { return !catalogue_.hasItem || catalogue_.hasItem(itemId); }

  void Drop(const std::string& what, int id) {
    ++dropped_;
    engine::LogWarning("saved game: dropped " + what + " " + std::to_string(id) +
                       ", which the tables do not hold");
  }

  template <class T, class Known>
  void Entries(std::vector<std::shared_ptr<T>>& list, const std::string& what, Known&& known) {
    std::erase_if(list, [&](const std::shared_ptr<T>& entry) {
      if (!entry || known(*entry)) return false;
      Drop(what, IdOf(*entry));
      return true;
    });
  }

  void Ids(std::vector<int32_t>& ids, const std::string& what) {
    std::erase_if(ids, [&](int32_t roleId) {
      if (KnownRole(roleId)) return false;
      Drop(what, roleId);
      return true;
    });
  }

  void Sockets(EquipItem& piece) {
    for (SlotData& slot : piece.slotDatas) {
      if (slot.itemId > 0 && !KnownItem(slot.itemId)) {
        Drop("the gem in a socket", slot.itemId);
        slot = SlotData{};
      }
    }
  }

  void Piece(std::shared_ptr<EquipItem>& piece) {
    if (!piece) return;
    if (!KnownItem(piece->itemId)) {
      Drop("the worn piece", piece->itemId);
      piece = nullptr;
      return;
    }
    Sockets(*piece);
  }

  void Manual(int32_t& itemId) {
    if (itemId > 0 && !KnownItem(itemId)) {
      Drop("the manual", itemId);
      itemId = 0;
    }
  }

  void Hero(Role& role) {
    for (auto* slot : {&role.wuqi, &role.fangju, &role.xiezi, &role.shipin1, &role.shipin2}) Piece(*slot);
    for (int32_t* manual : {&role.miji1, &role.miji2, &role.miji3, &role.miji4, &role.miji5}) Manual(*manual);
  }

 private:
  static int IdOf(const Role& role) { return role.roleId; }
  static int IdOf(const Budui& budui) { return budui.roleId; }
  static int IdOf(const Item& item) { return item.itemId; }

  const SaveCatalogue& catalogue_;
  int dropped_ = 0;
};

}  // namespace

SaveCatalogue SaveCatalogue::FromManagers() {
  return SaveCatalogue{
      [](int roleId) { return RoleManager::Instance().RoleData(roleId) != nullptr; },
      [](int itemId) { return ItemManager::Instance().HasItem(itemId); },
  };
}

int DropUnknownEntries(Save& save, const SaveCatalogue& catalogue) {
  Pruner pruner(catalogue);
  pruner.Entries(save.roles, "the hero", [&](const Role& role) { return pruner.KnownRole(role.roleId); });
  pruner.Entries(save.buduis, "the troop",
                 [&](const Budui& budui) { return pruner.KnownRole(budui.roleId); });
  pruner.Ids(save.buduiRoleIds, "the troop pick");
  for (int32_t& roleId : save.battleRoleIds) {
    if (roleId > 0 && !pruner.KnownRole(roleId)) {
      pruner.Drop("the formation's hero", roleId);
      roleId = 0;
    }
  }
  auto knownItem = [&](const Item& item) { return pruner.KnownItem(item.itemId); };
  pruner.Entries(save.equipItems, "the equipment", knownItem);
  pruner.Entries(save.propItems, "the item", knownItem);
  pruner.Entries(save.gemstoneItems, "the gem", knownItem);
  pruner.Entries(save.mijiItems, "the manual", knownItem);
  for (auto& piece : save.equipItems) {
    if (piece) pruner.Sockets(*piece);
  }
  if (save.player) {
    pruner.Hero(*save.player);
    if (!pruner.KnownRole(save.player->roleId)) {
      // The player's character cannot be dropped; the game falls back on its unknown-id answers.
      engine::LogWarning("saved game: the player's role " + std::to_string(save.player->roleId) +
                         " is not in the tables");
    }
  }
  for (auto& role : save.roles) {
    if (role) pruner.Hero(*role);
  }
  return pruner.dropped();
}
