// GameManager: level progress, messages, base upgrades, daily advertisements and gifts.
#include <algorithm>

#include "data/BuildManager.h"
#include "data/DuihuanManager.h"
#include "data/EnumNames.h"
#include "data/FloatToInt.h"
#include "data/ImportantManager.h"
#include "data/ItemManager.h"
#include "data/JianghuManager.h"
#include "data/LevelManager.h"
#include "data/RoleManager.h"
#include "engine/Log.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"
#include "player/PlayerFeedback.h"
#include "player/SaveManager.h"

namespace {

constexpr int kMessageKindUnit = 10000000;
constexpr int kMessageLevelUnit = 10000;
constexpr int kMessageUnlockUnit = 1000;
// Level, region, building and exchange ids each take three digits of a message id.
constexpr int kMessageFieldMax = 999;

const std::string kColour = "<color=#A62A2A>";
const std::string kColourEnd = "</color>";

void InsertAtFrontUnlessPresent(std::vector<int32_t>& ids, int id) {
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.insert(ids.begin(), id);
}

int Digits(int number, int high, int low) {
  int value = 0;
  for (int index = high; index >= low; --index)
    value = value * 10 + UnityUtils::GetDigitsByMath(number, index);
  return value;
}

std::string Unlocked(const std::string& prefix, const std::string& where, const std::string& name) {
  return prefix + kColour + where + kColourEnd + "中解锁了" + kColour + name + kColourEnd + "。";
}

std::string BuildTroopName(int buildId) {
  return RoleManager::Instance().RoleName(BuildManager::Instance().BuildToRoleId(buildId));
}

std::string BuildingEnding(const std::string& prefix, int buildId) {
  return Unlocked(prefix, "扩建", BuildManager::Instance().BuildName(buildId));
}

std::string ExchangeEnding(const std::string& prefix, int duihuanId) {
  const DuihuanData* duihuan = DuihuanManager::Instance().GetDuihuanData(duihuanId);
  if (!duihuan) return prefix;
  const ItemManager& items = ItemManager::Instance();
  switch (duihuan->duihuanType) {
    case DuihuanType::侠客:
      return Unlocked(prefix, "招募", RoleManager::Instance().RoleName(duihuan->createId));
    case DuihuanType::部队:
      return Unlocked(prefix, "招募", BuildTroopName(duihuan->createId));
    case DuihuanType::物品:
      return Unlocked(prefix, "兑换", items.ItemName(duihuan->createId));
    case DuihuanType::秘籍:
      return Unlocked(prefix, "神秘商人", items.ItemName(duihuan->createId));
  }
  return prefix;
}

}  // namespace

void GameManager::LevelToNext() {
  if (!_save) return;
  const LevelManager& levels = LevelManager::Instance();
  const bool isTheEnd = levels.IsTheEnd(_save->level);
  engine::Log(std::string("isTheEnd:") + (isTheEnd ? "True" : "False"));
  engine::Log("level:" + std::to_string(_save->level));
  engine::Log("_levelDatasCount:" + std::to_string(levels.LevelCount()));
  if (!isTheEnd) _save->level += 1;
}

void GameManager::NextLevel() {
  if (!_save || _save->overLevels.empty()) return;
  const int last = _save->overLevels.back();
  if (_save->level >= last) _save->level = last;
  _save->level += 1;
}

void GameManager::PreLevel() {
  if (!_save || _save->overLevels.empty()) return;
  _save->level = std::max(1, _save->level - 1);
}

void GameManager::ChangeJiasu() {
  if (_save) _save->isJiasu = !_save->isJiasu;
}

int32_t* GameManager::ImportantLevelField(ImportantLevelType type) const {
  if (!_save) return nullptr;
  switch (type) {
    case ImportantLevelType::基地生命:
      return &_save->importantHp;
    case ImportantLevelType::基地防御:
      return &_save->importantDef;
    case ImportantLevelType::训练等级:
      return &_save->importantXunlianLevel;
    case ImportantLevelType::部队数量:
      return &_save->importantBuduiCount;
    case ImportantLevelType::部队生命:
      return &_save->importantBuduiHp;
    case ImportantLevelType::部队攻击:
      return &_save->importantBuduiAtk;
    case ImportantLevelType::部队防御:
      return &_save->importantBuduiDef;
    case ImportantLevelType::部队攻速:
      return &_save->importantBuduiAtkSpeed;
  }
  return nullptr;
}

int GameManager::ImportantLevel(ImportantLevelType type) const {
  const int32_t* level = ImportantLevelField(type);
  return level ? *level : 0;
}

int GameManager::BuduiCount() const {
  return Param::BuduiCount + CeilToInt(ImportantManager::Instance().AccumulateValue(
                                 ImportantLevelType::部队数量, ImportantLevel(ImportantLevelType::部队数量)));
}

int GameManager::ImportantHp() const {
  return Param::DefaultImportantHp +
         CeilToInt(ImportantManager::Instance().AccumulateValue(
             ImportantLevelType::基地生命, ImportantLevel(ImportantLevelType::基地生命)));
}

int GameManager::ImportantDef() const {
  return Param::DefaultImportantDef +
         CeilToInt(ImportantManager::Instance().AccumulateValue(
             ImportantLevelType::基地防御, ImportantLevel(ImportantLevelType::基地防御)));
}

int GameManager::XunlianLevel() const {
  return CeilToInt(ImportantManager::Instance().AccumulateValue(
      ImportantLevelType::训练等级, ImportantLevel(ImportantLevelType::训练等级)));
}

ImportantState GameManager::AbleImportantLevelUp(ImportantLevelType type, int level) const {
  const ImportantManager& importants = ImportantManager::Instance();
  if (EnumName(type).empty()) return ImportantState::已达上限;
  int rows = 0;
  while (importants.ImportantData(type, rows)) ++rows;
  if (level < 0 || level >= rows - 1) return ImportantState::已达上限;
  const ::ImportantData* next = importants.ImportantData(type, level + 1);
  const bool anyCleared = _save && !_save->overLevels.empty();
  if (anyCleared ? _save->overLevels.back() < next->UnlockLevel : next->UnlockLevel > 0)
    return ImportantState::未解锁;
  return ImportantState::可升级;
}

bool GameManager::ImportantLevelUp(ImportantLevelType type) {
  int32_t* level = ImportantLevelField(type);
  if (!level) return false;
  const ::ImportantData* next = ImportantManager::Instance().ImportantData(type, *level + 1);
  if (!next) return false;
  PlayerFeedback& feedback = PlayerFeedback::Current();
  if (_save->jinqian < next->Jinqian) {
    feedback.Prompt("金钱数量不足");
    return false;
  }
  const std::array<std::pair<int, int>, 3> costs{{{next->ItemId1, next->ItemCount1},
                                                  {next->ItemId2, next->ItemCount2},
                                                  {next->ItemId3, next->ItemCount3}}};
  for (const auto& [itemId, count] : costs) {
    if (itemId > 0 && ItemCount(itemId) < count) {
      feedback.Prompt(ItemManager::Instance().ItemName(itemId) + "数量不足");
      return false;
    }
  }
  if (next->Jinqian > 0) AddJinqian(-static_cast<int64_t>(next->Jinqian));
  for (const auto& [itemId, count] : costs) {
    if (itemId > 0 && count > 0) AddItem(itemId, -count);
  }
  *level += 1;
  feedback.Prompt(std::string(EnumName(type)) + "升级成功!");
  return true;
}

void GameManager::AddMessage(LevelItemType levelItemType, int levelId, int unlockType, int itemId) {
  if (!_save) return;
  const int kind = static_cast<int>(levelItemType);
  if (kind < 0 || kind > 1 || unlockType < 0 || unlockType > 1 || levelId < 0 || levelId > kMessageFieldMax ||
      itemId < 0 || itemId > kMessageFieldMax) {
    // Such an id would read back as another level's or another unlock's message.
    engine::LogWarning("message: cannot encode kind " + std::to_string(kind) + ", level " +
                       std::to_string(levelId) + ", unlock " + std::to_string(unlockType) + ", id " +
                       std::to_string(itemId));
    return;
  }
  InsertAtFrontUnlessPresent(_save->messages, kind * kMessageKindUnit + levelId * kMessageLevelUnit +
                                                  unlockType * kMessageUnlockUnit + itemId);
}

void GameManager::AddDuihuanBuduiMessage(int buildId) {
  if (!_save) return;
  if (buildId < 0 || buildId > kMessageFieldMax) {
    engine::LogWarning("message: cannot encode building " + std::to_string(buildId));
    return;
  }
  const int messageId = kRecruitMessageBase + buildId;
  engine::Log(std::to_string(messageId));
  InsertAtFrontUnlessPresent(_save->messages, messageId);
}

void GameManager::RedMessage(int messageId) {
  if (!_save) return;
  auto found = std::find(_save->messages.begin(), _save->messages.end(), messageId);
  if (found == _save->messages.end()) return;
  _save->messages.erase(found);
  InsertAtFrontUnlessPresent(_save->redMessages, messageId);
}

std::string GameManager::MessageText(int messageId) {
  const int kind = UnityUtils::GetDigitsByMath(messageId, 7);
  const int n = Digits(messageId, 6, 4);
  const int u = UnityUtils::GetDigitsByMath(messageId, 3);
  const int m = Digits(messageId, 2, 0);
  std::string prefix;
  switch (kind) {
    case 3:
      if (u != 0) return "";
      return BuildingEnding("招募" + kColour + BuildTroopName(m) + kColourEnd + "成功，", m);
    case 1:
      prefix = kColour + JianghuManager::Instance().JianghuName(n) + kColourEnd + "挑战成功，";
      break;
    case 0:
      prefix = "防守第" + kColour + std::to_string(n) + kColourEnd + "波进攻成功，";
      break;
    default:
      return "";
  }
  if (u == 0) return BuildingEnding(prefix, m);
  if (u == 1) return ExchangeEnding(prefix, m);
  return prefix;
}

void GameManager::RefreshAdTime(int time) {
  if (_save) _save->adData.RefreshTime = time;
}

void GameManager::RefreshAd() {
  if (!_save) return;
  _save->adData.AdTime1 = Param::AdTime;
  _save->adData.AdTime2 = Param::AdTime2;
  _save->adData.AdTime3 = Param::AdTime2;
  _save->adData.AdTime4 = Param::AdTime2;
  SaveManager::Instance().Save();
}

void GameManager::RemoveAdTime(int index) {
  if (!_save) return;
  AdData& ad = _save->adData;
  switch (index) {
    case 1:
      ad.AdTime1 -= 1;
      break;
    case 2:
      ad.AdTime2 -= 1;
      break;
    case 3:
      ad.AdTime3 -= 1;
      break;
    case 4:
      ad.AdTime4 -= 1;
      break;
    default:
      break;
  }
}

bool GameManager::GetLiBao(int index) {
  if (!_save || index != 1) return false;
  if (_save->adData.Libao1) {
    PlayerFeedback::Current().Error("兑换码已使用");
    return false;
  }
  _save->adData.Libao1 = true;
  return true;
}
