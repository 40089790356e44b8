#include "player/CloudSave.h"

#include "engine/Log.h"
#include "foundation/Param.h"
#include "foundation/ServerReply.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"
#include "player/PlayerFeedback.h"
#include "player/SaveCodec.h"
#include "player/SaveManager.h"

namespace {

const std::string kRefusedCopy = "云存档数据异常，无法加载";

std::shared_ptr<EquipItem> WornPiece(const std::shared_ptr<EquipItem>& piece) {
  // An empty slot travels as a piece of item 0.
  return piece && piece->itemId != 0 ? piece : nullptr;
}

void CopyRole(const Role& from, Role& to) {
  static_cast<Role&>(to) = from;
  to.wuqi = WornPiece(from.wuqi);
  to.fangju = WornPiece(from.fangju);
  to.xiezi = WornPiece(from.xiezi);
  to.shipin1 = WornPiece(from.shipin1);
  to.shipin2 = WornPiece(from.shipin2);
}

// The range checks of a downloaded copy; the first value out of range, or the empty text.
class CopyChecks {
 public:
  const std::string& error() const { return error_; }

  void Check(const JsonSave& s) {
    Within("jinqian", s.jinqian, 0, Param::Infinity);
    AtLeast("level", s.level, 0);
    for (const auto& [name, level] : {std::pair{"importantHp", s.importantHp},
                                      {"importantDef", s.importantDef},
                                      {"importantXunlianLevel", s.importantXunlianLevel},
                                      {"importantBuduiCount", s.importantBuduiCount},
                                      {"importantBuduiAtk", s.importantBuduiAtk},
                                      {"importantBuduiHp", s.importantBuduiHp},
                                      {"importantBuduiDef", s.importantBuduiDef},
                                      {"importantBuduiAtkSpeed", s.importantBuduiAtkSpeed}}) {
      AtLeast(name, level, 0);
    }
    if (!GameManager::IsPlayer(s.player->roleId)) Fail("player.roleId", "is not the player's character");
    Hero("player", *s.player);
    for (size_t i = 0; i < s.roles.size(); ++i) Hero("roles[" + std::to_string(i) + "]", *s.roles[i]);
    for (size_t i = 0; i < s.buduis.size(); ++i)
      AtLeast("buduis[" + std::to_string(i) + "].lv", s.buduis[i]->lv, 1);
    Entries("equipItems", s.equipItems, ItemType::装备);
    Entries("propItems", s.propItems, ItemType::道具);
    Entries("gemstoneItems", s.gemstoneItems, ItemType::宝石);
    Entries("mijiItems", s.mijiItems, ItemType::秘籍);
  }

 private:
  void Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) error_ = path + ": " + what;
  }
  void Within(const std::string& path, int64_t value, int64_t low, int64_t high) {
    if (value < low || value > high) {
      Fail(path,
           std::to_string(value) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    }
  }
  void AtLeast(const std::string& path, int64_t value, int64_t low) {
    if (value < low) Fail(path, std::to_string(value) + " is below " + std::to_string(low));
  }

  void Entry(const std::string& path, const Item& item, ItemType kind) {
    if (item.itemType != kind) Fail(path + ".itemType", "is not the kind of its list");
    Within(path + ".itemCount", item.itemCount, 0, Param::ItemMaxCount);
    if (const auto* piece = dynamic_cast<const EquipItem*>(&item)) {
      Within(path + ".qianghuaLevel", piece->qianghuaLevel, 0, Param::QianghuaMax);
    }
  }

  template <class T>
  void Entries(const std::string& name, const std::vector<std::shared_ptr<T>>& list, ItemType kind) {
    for (size_t i = 0; i < list.size(); ++i) Entry(name + "[" + std::to_string(i) + "]", *list[i], kind);
  }

  void Hero(const std::string& path, const Role& role) {
    AtLeast(path + ".roleLevel", role.roleLevel, 1);
    for (const auto& [name, value] : {std::pair{".experience", role.experience},
                                      {".liliang", role.liliang},
                                      {".tipo", role.tipo},
                                      {".shenfa", role.shenfa},
                                      {".point", role.point}}) {
      AtLeast(path + name, value, 0);
    }
    for (const auto& [name, piece] : {std::pair{".wuqi", &role.wuqi},
                                      {".fangju", &role.fangju},
                                      {".xiezi", &role.xiezi},
                                      {".shipin1", &role.shipin1},
                                      {".shipin2", &role.shipin2}}) {
      if (*piece && (*piece)->itemId != 0) Entry(path + name, **piece, ItemType::装备);
    }
  }

  std::string error_;
};

template <class T>
bool AnyStackOutOfRange(const std::vector<std::shared_ptr<T>>& list) {
  for (const auto& entry : list) {
    if (entry && (entry->itemCount < 0 || entry->itemCount > Param::ItemMaxCount)) return true;
  }
  return false;
}

bool AnyQianghuaOutOfRange(const Save& save) {
  auto outOfRange = [](const std::shared_ptr<EquipItem>& piece) {
    return piece && (piece->qianghuaLevel < 0 || piece->qianghuaLevel > Param::QianghuaMax);
  };
  auto worn = [&](const Role& role) {
    return outOfRange(role.wuqi) || outOfRange(role.fangju) || outOfRange(role.xiezi) ||
           outOfRange(role.shipin1) || outOfRange(role.shipin2);
  };
  for (const auto& piece : save.equipItems) {
    if (outOfRange(piece)) return true;
  }
  if (save.player && worn(*save.player)) return true;
  for (const auto& role : save.roles) {
    if (role && worn(*role)) return true;
  }
  return false;
}

}  // namespace

JsonSave CloudSave::SaveToJsonSave(const ::Save& save) {
  JsonSave copy;
  copy.uniqueId = save.uniqueId;
  copy.jinqian = save.jinqian;
  copy.level = save.level;
  copy.overLevels = save.overLevels;
  copy.overJianghus = save.overJianghus;
  copy.unlockDuihuanIds = save.unlockDuihuanIds;
  copy.unlockBuildIds = save.unlockBuildIds;
  copy.buduis = save.buduis;
  copy.builtIds = save.builtIds;
  copy.battleRoleIds = save.battleRoleIds;
  copy.buduiRoleIds = save.buduiRoleIds;
  copy.importantHp = save.importantHp;
  copy.importantDef = save.importantDef;
  copy.importantXunlianLevel = save.importantXunlianLevel;
  copy.importantBuduiCount = save.importantBuduiCount;
  copy.importantBuduiAtk = save.importantBuduiAtk;
  copy.importantBuduiHp = save.importantBuduiHp;
  copy.importantBuduiDef = save.importantBuduiDef;
  copy.importantBuduiAtkSpeed = save.importantBuduiAtkSpeed;
  copy.player = save.player;
  copy.roles = save.roles;
  copy.messages = save.messages;
  copy.redMessages = save.redMessages;
  copy.equipItems = save.equipItems;
  copy.propItems = save.propItems;
  copy.gemstoneItems = save.gemstoneItems;
  copy.mijiItems = save.mijiItems;
  copy.setting = save.setting;
  copy.adData = save.adData;
  copy.isVip = false;
  return copy;
}

std::string CloudSave::Signature(std::string_view content, std::string_view jinqian, std::string_view openId,
                                 std::string_view report, std::string_view secret) {
  std::string text;
  text.reserve(content.size() + jinqian.size() + openId.size() + report.size() + secret.size());
  text.append(content).append(jinqian).append(openId).append(report).append(secret);
  return UnityUtils::MD5Encrypt2(text);
}

std::string CloudSave::TamperReport(const ::Save& save) {
  std::string report;
  auto note = [&report](std::string_view what) {
    if (!report.empty()) report += ';';
    report += what;
  };
  if (save.jinqian < 0 || save.jinqian > Param::Infinity) note("jinqian");
  if (AnyStackOutOfRange(save.propItems) || AnyStackOutOfRange(save.gemstoneItems) ||
      AnyStackOutOfRange(save.mijiItems)) {
    note("itemCount");
  }
  if (AnyQianghuaOutOfRange(save)) note("qianghuaLevel");
  return report;
}

void CloudSave::Upload() {
  GameManager& game = GameManager::Instance();
  if (game.OpenId.empty()) {
    PlayerFeedback::Current().Dialog("账号信息获取失败");
    return;
  }
  const ::Save* save = game.Save();
  if (!save) {
    engine::LogError("cloud save: there is no game to upload");
    return;
  }
  const std::string content = JsonSaveText(SaveToJsonSave(*save));
  const std::string jinqian = std::to_string(save->jinqian);
  const std::string report = TamperReport(*save);
  const std::string token = Signature(content, jinqian, game.OpenId, report, Param::CloudSignText());
  HttpUtils::Post(Param::domain() + "/Tavrin/CloudSave",
                  HttpForm{{"open_id", game.OpenId},
                           {"jinqian", jinqian},
                           {"token", token},
                           {"error", report},
                           {"content", content}},
                  &CloudSave::CloudSaveCallBack);
}

void CloudSave::CloudSaveCallBack(const std::optional<std::string>& err,
                                  const std::optional<HttpBody>& body) {
  PlayerFeedback& feedback = PlayerFeedback::Current();
  if (err) {
    feedback.Dialog(*err);
    return;
  }
  if (body && body->isText) {
    const std::string& text = body->text;
    if (text == "Success") {
      feedback.Prompt("上传成功");
      return;
    }
    const size_t hash = text.find('#');
    if (hash != std::string::npos) {
      if (std::optional<int> status = ParseReplyInt(std::string_view(text).substr(0, hash))) {
        if (*status != 200) feedback.Dialog(text.substr(hash + 1));
        return;
      }
    }
  }
  engine::LogWarning("cloud save: the server's reply is not one the game knows");
  feedback.Dialog("云存档上传失败，请稍后再试");
}

std::shared_ptr<Player> CloudSave::JsonSaveToSavePlayer(const Player& jsonPlayer) {
  auto player = std::make_shared<Player>(jsonPlayer);
  CopyRole(jsonPlayer, *player);
  return player;
}

std::shared_ptr<Role> CloudSave::JsonSaveToSaveRole(const Role& role) {
  auto copy = std::make_shared<Role>();
  CopyRole(role, *copy);
  return copy;
}

std::unique_ptr<::Save> CloudSave::JsonSaveToSave(const JsonSave& jsonSave) {
  auto save = std::make_unique<::Save>();
  save->uniqueId = jsonSave.uniqueId;
  save->jinqian = jsonSave.jinqian;
  save->level = jsonSave.level;
  save->overLevels = jsonSave.overLevels;
  save->overJianghus = jsonSave.overJianghus;
  save->unlockDuihuanIds = jsonSave.unlockDuihuanIds;
  save->unlockBuildIds = jsonSave.unlockBuildIds;
  save->buduis = jsonSave.buduis;
  save->builtIds = jsonSave.builtIds;
  save->battleRoleIds = jsonSave.battleRoleIds;
  save->buduiRoleIds = jsonSave.buduiRoleIds;
  save->importantHp = jsonSave.importantHp;
  save->importantDef = jsonSave.importantDef;
  save->importantXunlianLevel = jsonSave.importantXunlianLevel;
  save->importantBuduiCount = jsonSave.importantBuduiCount;
  save->importantBuduiAtk = jsonSave.importantBuduiAtk;
  save->importantBuduiHp = jsonSave.importantBuduiHp;
  save->importantBuduiDef = jsonSave.importantBuduiDef;
  save->importantBuduiAtkSpeed = jsonSave.importantBuduiAtkSpeed;
  save->player = jsonSave.player ? JsonSaveToSavePlayer(*jsonSave.player) : nullptr;
  for (const auto& role : jsonSave.roles) {
    if (role) save->roles.push_back(JsonSaveToSaveRole(*role));
  }
  save->messages = jsonSave.messages;
  save->redMessages = jsonSave.redMessages;
  save->equipItems = jsonSave.equipItems;
  save->propItems = jsonSave.propItems;
  save->gemstoneItems = jsonSave.gemstoneItems;
  save->mijiItems = jsonSave.mijiItems;
  save->setting = jsonSave.setting;
  save->adData = jsonSave.adData;
  save->isJiasu = false;
  return save;
}

CloudSave::Read CloudSave::ReadCloudCopy(std::string_view text, const SaveCatalogue& catalogue) {
  Read result;
  JsonSaveRead read = ReadJsonSave(text);
  if (!read.jsonSave) {
    result.error = read.error;
    return result;
  }
  CopyChecks checks;
  checks.Check(*read.jsonSave);
  if (!checks.error().empty()) {
    result.error = checks.error();
    return result;
  }
  const int playerRoleId = read.jsonSave->player->roleId;
  if (catalogue.hasRole && !catalogue.hasRole(playerRoleId)) {
    result.error = "player.roleId: " + std::to_string(playerRoleId) + " is not in the tables";
    return result;
  }
  result.save = JsonSaveToSave(*read.jsonSave);
  // Laid out before anything is dropped, in case something is; a cloud load is rare.
  std::optional<std::vector<uint8_t>> asLoaded = EncodeSave(*result.save);
  result.dropped = DropUnknownEntries(*result.save, catalogue);
  if (result.dropped > 0 && asLoaded) result.asLoaded = std::move(*asLoaded);
  return result;
}

CloudSave::Loaded CloudSave::LoadCloudCopy(std::string_view text) {
  Read read = ReadCloudCopy(text, SaveCatalogue::FromManagers());
  if (!read.save) {
    engine::LogError("cloud load: the copy was refused: " + read.error);
    PlayerFeedback::Current().Dialog(kRefusedCopy);
    return Loaded::Refused;
  }
  SaveManager& saves = SaveManager::Instance();
  if (read.dropped > 0) saves.KeepAsLoaded(std::move(read.asLoaded), read.dropped);
  GameManager::Instance().SetSave(std::move(read.save));
  return saves.Save() ? Loaded::Installed : Loaded::NotWritten;
}
