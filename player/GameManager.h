#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/GameEnums.h"
#include "data/PlayerHoldings.h"
#include "foundation/Singleton.h"
#include "player/Save.h"

// The holder of the player state for the whole run: the live saved game and the signed-in account.
// Operations change the save in place and leave writing it to the caller unless they say otherwise.
// Before a save is installed, queries answer as for an empty game and changes do nothing.
class GameManager : public Singleton<GameManager>, public PlayerHoldings {
 public:
  static constexpr int kFirstPlayerRoleId = 45;
  static constexpr int kLastPlayerRoleId = 51;
  static constexpr int kRecruitMessageBase = 30000000;

  // TapTap identity of the signed-in account.
  std::string OpenId;
  std::string UnionId;
  std::string TapName;

  // Fills the player role table and binds this holder for SaveManager and the catalogue texts.
  void Init();
  void RefreshTapIdentifier(std::string openId, std::string unionId, std::string tapName);
  int PlayerRoleId(AtkType atkType) const;
  // A new player's game, written at once.
  void CreateNewSave();
  void SetSave(std::unique_ptr<::Save> save);
  ::Save* Save() const { return _save.get(); }
  const std::string& QQNumber() const { return _qqNumber; }
  bool IsVip() const { return _isVip; }
  int CurrentTimeScale() const;

  // Bag and money.
  void AddItem(int itemId, int count);
  void AddEquipItem(std::shared_ptr<EquipItem> equipItem);
  // Removes that entry (the whole stack or piece) from the bag; false when the bag does not hold it.
  bool RemoveItem(const Item* item);
  int ItemCount(int itemId) const override;
  int Jinqian() const override;
  // The bag entries of a kind, in bag order.
  std::vector<std::shared_ptr<Item>> GetItems(ItemType itemType) const;
  // A negative value pays; the money stays within 0 and Param::Infinity.
  void AddJinqian(int64_t value);
  // Sorts each bag list by quality, highest first, and saves.
  void Zhengli();
  // Sells every unlocked entry of the ticked kinds (by ItemType value) and qualities (by ItemLevel value).
  void SellAllItems(const std::array<bool, 4>& itemTypes, const std::array<bool, 6>& levels);
  bool AbleEquip(const Item* selectedItem, int roleId) const;
  bool ItemLevelIsAutoSell(ItemLevel level) const;

  // Heroes: the player first, then the recruited heroes.
  std::vector<std::shared_ptr<Role>> RoleList(EquipWindowSortType sortType) const;
  // Neighbours in the list of the saved sort choice, wrapping around; a role not in it gives the first.
  std::shared_ptr<Role> NextRole(const Role* role) const;
  std::shared_ptr<Role> PreRole(const Role* role) const;
  // The player's character for 45-51, else the first recruited hero of that id; null when not owned.
  std::shared_ptr<Role> GetRole(int roleId) const;
  static bool IsPlayer(int roleId) { return roleId >= kFirstPlayerRoleId && roleId <= kLastPlayerRoleId; }
  bool HaveXiake(int roleId) const;
  void AddXiake(int roleId);
  void SetPlayerRoleId(AtkType atkType);
  // At most one level per call; the surplus stays.
  void GetExperienceLevel(Role& role, int exp) const;
  static void LevelUp(Role& role);
  static void ResetPoint(Role& role);
  std::vector<std::shared_ptr<EquipItem>> HeroEquipItems() const;
  int WuqiItemLevelPre(int roleId) const;
  std::array<int, 5> GetSkillIds(const Role& role) const;

  // Formation of five slots (0-4); 0 is an empty slot.
  void SetZhenrong(int i, int roleId);
  bool InZhenrong(int roleId) const;

  // Troops.
  bool HaveBudui(int roleId) const;
  int BuduiLevel(int roleId) const;
  void AddBudui(int roleId);
  // Pays the training and raises the level; the caller checks stock, money and the cap.
  void BuduiLevelUp(int roleId);
  void SwitchAutoBudui(const Budui& budui);

  // Buildings.
  void AddUnlockBuildId(int buildId);
  bool UnlockBuild(int buildId) const;
  bool IsBuilt(int buildId) const;
  // Unlocked and not yet built, in unlock order.
  std::vector<int> BuildIds() const;
  std::vector<int> GetUnBuiltIds() const { return BuildIds(); }
  void Build(int buildId);
  void Built(int buildId);

  // Exchanges.
  void AddDuihuanId(int duihuanId);
  std::vector<int> DuihuanIds(DuihuanType duihuanType) const;
  std::vector<int> XunfaDuihuanIds() const;

  // Level progress.
  void LevelToNext();
  void NextLevel();
  void PreLevel();
  void ChangeJiasu();

  // Base upgrades.
  int BuduiCount() const;
  int ImportantHp() const;
  int ImportantDef() const;
  int XunlianLevel() const;
  int BattleJinqian() const { return 0; }
  // The saved level of a track; 0 for an unknown track.
  int ImportantLevel(ImportantLevelType type) const;
  ImportantState AbleImportantLevelUp(ImportantLevelType type, int level) const;
  bool ImportantLevelUp(ImportantLevelType type);

  // Messages. Ids encode kind × 10,000,000 + level × 10,000 + unlock kind × 1,000 + id.
  void AddMessage(LevelItemType levelItemType, int levelId, int unlockType, int itemId);
  void AddDuihuanBuduiMessage(int buildId);
  void RedMessage(int messageId);
  static std::string MessageText(int messageId);

  // Daily advertisements and gifts.
  void RefreshAdTime(int time);
  // Resets the daily counters and saves.
  void RefreshAd();
  void RemoveAdTime(int index);
  bool GetLiBao(int index);
  void SetVip(bool isVip) { _isVip = isVip; }
  void SetQq(std::string qq) { _qqNumber = std::move(qq); }

  // Forging: 1 success, 0 failure, -1 failure that lost a level.
  int Qianghua(EquipItem& equipItem);
  // Inscribes the piece for the hero, refreshes the base screen and saves.
  void EquipMingwen(const Role& role, EquipItem& equipItem);
  // The socket's new passive; none for a socket the piece does not have.
  std::optional<Passive> Xiangqian(EquipItem& equipItem, int gemstoneItemId, int slotIndex);
  void Zaichu(EquipItem& equipItem, int slotIndex);
  void Hecheng(int itemId, int hechengCount);

 private:
  template <class T, class Create>
  static void AddStack(std::vector<std::shared_ptr<T>>& list, int itemId, int count, Create create);
  int32_t* ImportantLevelField(ImportantLevelType type) const;
  std::shared_ptr<Budui> FindBudui(int roleId) const;

  std::unique_ptr<::Save> _save;
  std::string _qqNumber;
  bool _isVip = false;
  std::unordered_map<AtkType, int> _playerRoleIds;
};
