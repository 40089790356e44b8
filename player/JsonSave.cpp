#include "player/JsonSave.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>

namespace {

using Json = nlohmann::ordered_json;

// Deep enough for every record of the copy; deeper text is not a cloud copy.
constexpr int kMaxDepth = 16;

template <class E>
int32_t Value(E e) {
  return static_cast<int32_t>(e);
}

Json IntList(const std::vector<int32_t>& ids) {
  Json list = Json::array();
  for (int32_t id : ids) list.push_back(id);
  return list;
}

Json ToJson(const Passive& passive) {
  Json j = Json::object();
  j["PassiveType"] = Value(passive.PassiveType);
  j["Value"] = passive.Value;
  return j;
}

Json ToJson(const std::optional<Passive>& passive) {
  return ToJson(passive.value_or(Passive{}));
}

Json ToJson(const SlotData& slot) {
  Json j = Json::object();
  j["itemId"] = slot.itemId;
  j["passive"] = ToJson(slot.passive);
  return j;
}

void WriteItem(Json& j, const Item& item) {
  j["itemId"] = item.itemId;
  j["itemLevel"] = Value(item.itemLevel);
  j["itemType"] = Value(item.itemType);
  j["itemCount"] = item.itemCount;
  j["isLocked"] = item.isLocked;
}

Json ToJson(const EquipItem& piece) {
  Json j = Json::object();
  WriteItem(j, piece);
  j["equipType"] = Value(piece.equipType);
  j["atkType"] = Value(piece.atkType);
  j["level"] = piece.level;
  j["fixValue"] = piece.fixValue;
  j["identifyType"] = Value(piece.identifyType);
  Json slots = Json::array();
  for (const SlotData& slot : piece.slotDatas) slots.push_back(ToJson(slot));
  j["slotDatas"] = std::move(slots);
  Json passives = Json::array();
  for (const Passive& passive : piece.randomPassives) passives.push_back(ToJson(passive));
  j["randomPassives"] = std::move(passives);
  j["identifyRoleId"] = piece.identifyRoleId;
  j["identifyPassive"] = ToJson(piece.identifyPassive);
  j["qianghuaLevel"] = piece.qianghuaLevel;
  return j;
}

Json ToJson(const PropItem& item) {
  Json j = Json::object();
  WriteItem(j, item);
  return j;
}

Json ToJson(const GemstoneItem& item) {
  Json j = Json::object();
  WriteItem(j, item);
  return j;
}

Json ToJson(const MijiItem& item) {
  Json j = Json::object();
  WriteItem(j, item);
  j["skillId"] = item.skillId;
  return j;
}

Json ToJson(const Budui& budui) {
  Json j = Json::object();
  j["roleId"] = budui.roleId;
  j["lv"] = budui.lv;
  j["autoZhaomu"] = budui.autoZhaomu;
  return j;
}

Json Piece(const std::shared_ptr<EquipItem>& piece) {
  return piece ? ToJson(*piece) : ToJson(EquipItem{});
}

void WriteRole(Json& j, const Role& role) {
  j["roleId"] = role.roleId;
  j["roleLevel"] = role.roleLevel;
  j["experience"] = role.experience;
  j["liliang"] = role.liliang;
  j["tipo"] = role.tipo;
  j["shenfa"] = role.shenfa;
  j["point"] = role.point;
  j["wuqi"] = Piece(role.wuqi);
  j["fangju"] = Piece(role.fangju);
  j["xiezi"] = Piece(role.xiezi);
  j["shipin1"] = Piece(role.shipin1);
  j["shipin2"] = Piece(role.shipin2);
  j["miji1"] = role.miji1;
  j["miji2"] = role.miji2;
  j["miji3"] = role.miji3;
  j["miji4"] = role.miji4;
  j["miji5"] = role.miji5;
}

Json ToJson(const Role& role) {
  Json j = Json::object();
  WriteRole(j, role);
  return j;
}

Json ToJson(const Player& player) {
  Json j = Json::object();
  WriteRole(j, player);
  j["roleName"] = player.roleName;
  j["talentId"] = player.talentId;
  return j;
}

Json ToJson(const Setting& s) {
  Json j = Json::object();
  j["cancelTrueBattle"] = s.cancelTrueBattle;
  j["autoLevelUp"] = s.autoLevelUp;
  j["showHp"] = s.showHp;
  j["showSkill"] = s.showSkill;
  j["showDamage"] = s.showDamage;
  j["autoZhaomu"] = s.autoZhaomu;
  j["sellAllProp"] = s.sellAllProp;
  j["sellAllGemstone"] = s.sellAllGemstone;
  j["sellAllMiji"] = s.sellAllMiji;
  j["sellAllEquip"] = s.sellAllEquip;
  j["sellAllLevel0"] = s.sellAllLevel0;
  j["sellAllLevel1"] = s.sellAllLevel1;
  j["sellAllLevel2"] = s.sellAllLevel2;
  j["sellAllLevel3"] = s.sellAllLevel3;
  j["sellAllLevel4"] = s.sellAllLevel4;
  j["sellAllLevel5"] = s.sellAllLevel5;
  j["autoSellLevel0"] = s.autoSellLevel0;
  j["autoSellLevel1"] = s.autoSellLevel1;
  j["autoSellLevel2"] = s.autoSellLevel2;
  j["autoSellLevel3"] = s.autoSellLevel3;
  j["autoSellLevel4"] = s.autoSellLevel4;
  j["autoSellLevel5"] = s.autoSellLevel5;
  j["equipWindowSortType"] = Value(s.equipWindowSortType);
  j["hujian"] = s.hujian;
  return j;
}

Json ToJson(const AdData& ad) {
  Json j = Json::object();
  j["RefreshTime"] = ad.RefreshTime;
  j["AdTime1"] = ad.AdTime1;
  j["AdTime2"] = ad.AdTime2;
  j["AdTime3"] = ad.AdTime3;
  j["AdTime4"] = ad.AdTime4;
  j["Libao1"] = ad.Libao1;
  return j;
}

template <class T>
Json RecordList(const std::vector<std::shared_ptr<T>>& list) {
  Json j = Json::array();
  for (const auto& entry : list) j.push_back(entry ? ToJson(*entry) : ToJson(T{}));
  return j;
}

// Reading.

class Reader;

// The fields of one JSON object, each read once by name.
class Fields {
 public:
  Fields(Reader& reader, const Json& j, std::string path) : reader_(reader), j_(j), path_(std::move(path)) {}

  // The value is an object holding no key but these.
  bool Only(std::initializer_list<std::string_view> keys) {
    return Only(std::vector<std::string_view>(keys));
  }
  bool Only(const std::vector<std::string_view>& keys);
  bool Int(std::string_view key, int32_t& out);
  bool Bool(std::string_view key, bool& out);
  bool Text(std::string_view key, std::string& out);
  template <class E>
  bool Enum(std::string_view key, E& out);
  bool IntList(std::string_view key, std::vector<int32_t>& out);
  bool IntArray(std::string_view key, std::array<int32_t, 5>& out);
  template <class T, class Read>
  bool Record(std::string_view key, T& out, Read read);
  // A gear slot: may be left out (or null); null then.
  bool OptionalPiece(std::string_view key, std::shared_ptr<EquipItem>& out);
  template <class T, class Read>
  bool List(std::string_view key, std::vector<T>& out, Read read);

 private:
  const Json* Find(std::string_view key);
  std::string PathOf(std::string_view key) const { return path_ + "." + std::string(key); }

  Reader& reader_;
  const Json& j_;
  std::string path_;
};

class Reader {
 public:
  bool Fail(const std::string& path, std::string_view what) {
    if (error_.empty()) error_ = path + ": " + std::string(what);
    return false;
  }
  const std::string& error() const { return error_; }

  static bool IntValue(const Json& j, int32_t& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
      const auto value = j.get<uint64_t>();
      if (value > static_cast<uint64_t>(INT32_MAX)) return false;
      out = static_cast<int32_t>(value);
      return true;
    }
    const auto value = j.get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
  }

  bool Passive(const Json& j, const std::string& path, ::Passive& out) {
    Fields f(*this, j, path);
    return f.Only({"PassiveType", "Value"}) && f.Enum("PassiveType", out.PassiveType) &&
           f.Int("Value", out.Value);
  }

  bool Slot(const Json& j, const std::string& path, SlotData& out) {
    Fields f(*this, j, path);
    ::Passive passive;
    if (!f.Only({"itemId", "passive"}) || !f.Int("itemId", out.itemId) ||
        !f.Record("passive", passive, &Reader::Passive)) {
      return false;
    }
    out.passive = passive;
    return true;
  }

  static bool ItemFields(Fields& f, Item& item) {
    return f.Int("itemId", item.itemId) && f.Enum("itemLevel", item.itemLevel) &&
           f.Enum("itemType", item.itemType) && f.Int("itemCount", item.itemCount) &&
           f.Bool("isLocked", item.isLocked);
  }

  bool Equip(const Json& j, const std::string& path, EquipItem& out) {
    Fields f(*this, j, path);
    ::Passive identify;
    if (!f.Only({"itemId", "itemLevel", "itemType", "itemCount", "isLocked", "equipType", "atkType", "level",
                 "fixValue", "identifyType", "slotDatas", "randomPassives", "identifyRoleId",
                 "identifyPassive", "qianghuaLevel"}) ||
        !ItemFields(f, out) || !f.Enum("equipType", out.equipType) || !f.Enum("atkType", out.atkType) ||
        !f.Int("level", out.level) || !f.Int("fixValue", out.fixValue) ||
        !f.Enum("identifyType", out.identifyType) || !f.List("slotDatas", out.slotDatas, &Reader::Slot) ||
        !f.List("randomPassives", out.randomPassives, &Reader::Passive) ||
        !f.Int("identifyRoleId", out.identifyRoleId) ||
        !f.Record("identifyPassive", identify, &Reader::Passive) ||
        !f.Int("qianghuaLevel", out.qianghuaLevel)) {
      return false;
    }
    out.identifyPassive = identify;
    return true;
  }

  template <class T>
  bool Stack(const Json& j, const std::string& path, T& out) {
    Fields f(*this, j, path);
    return f.Only({"itemId", "itemLevel", "itemType", "itemCount", "isLocked"}) && ItemFields(f, out);
  }

  bool Miji(const Json& j, const std::string& path, MijiItem& out) {
    Fields f(*this, j, path);
    return f.Only({"itemId", "itemLevel", "itemType", "itemCount", "isLocked", "skillId"}) &&
           ItemFields(f, out) && f.Int("skillId", out.skillId);
  }

  bool Troop(const Json& j, const std::string& path, Budui& out) {
    Fields f(*this, j, path);
    return f.Only({"roleId", "lv", "autoZhaomu"}) && f.Int("roleId", out.roleId) && f.Int("lv", out.lv) &&
           f.Bool("autoZhaomu", out.autoZhaomu);
  }

  static const std::vector<std::string_view>& RoleKeys() {
    static const std::vector<std::string_view> keys{
        "roleId", "roleLevel", "experience", "liliang", "tipo",  "shenfa", "point", "wuqi", "fangju",
        "xiezi",  "shipin1",   "shipin2",    "miji1",   "miji2", "miji3",  "miji4", "miji5"};
    return keys;
  }

  static bool RoleFields(Fields& f, Role& role) {
    return f.Int("roleId", role.roleId) && f.Int("roleLevel", role.roleLevel) &&
           f.Int("experience", role.experience) && f.Int("liliang", role.liliang) &&
           f.Int("tipo", role.tipo) && f.Int("shenfa", role.shenfa) && f.Int("point", role.point) &&
           f.OptionalPiece("wuqi", role.wuqi) && f.OptionalPiece("fangju", role.fangju) &&
           f.OptionalPiece("xiezi", role.xiezi) && f.OptionalPiece("shipin1", role.shipin1) &&
           f.OptionalPiece("shipin2", role.shipin2) && f.Int("miji1", role.miji1) &&
           f.Int("miji2", role.miji2) && f.Int("miji3", role.miji3) && f.Int("miji4", role.miji4) &&
           f.Int("miji5", role.miji5);
  }

  bool Hero(const Json& j, const std::string& path, Role& out) {
    Fields f(*this, j, path);
    return f.Only(RoleKeys()) && RoleFields(f, out);
  }

  bool PlayerRecord(const Json& j, const std::string& path, Player& out) {
    Fields f(*this, j, path);
    std::vector<std::string_view> keys = RoleKeys();
    keys.push_back("roleName");
    keys.push_back("talentId");
    return f.Only(keys) && RoleFields(f, out) && f.Text("roleName", out.roleName) &&
           f.Int("talentId", out.talentId);
  }

  bool Options(const Json& j, const std::string& path, Setting& s) {
    Fields f(*this, j, path);
    return f.Only({"cancelTrueBattle", "autoLevelUp",         "showHp",
                   "showSkill",        "showDamage",          "autoZhaomu",
                   "sellAllProp",      "sellAllGemstone",     "sellAllMiji",
                   "sellAllEquip",     "sellAllLevel0",       "sellAllLevel1",
                   "sellAllLevel2",    "sellAllLevel3",       "sellAllLevel4",
                   "sellAllLevel5",    "autoSellLevel0",      "autoSellLevel1",
                   "autoSellLevel2",   "autoSellLevel3",      "autoSellLevel4",
                   "autoSellLevel5",   "equipWindowSortType", "hujian"}) &&
           f.Bool("cancelTrueBattle", s.cancelTrueBattle) && f.Bool("autoLevelUp", s.autoLevelUp) &&
           f.Bool("showHp", s.showHp) && f.Bool("showSkill", s.showSkill) &&
           f.Bool("showDamage", s.showDamage) && f.Bool("autoZhaomu", s.autoZhaomu) &&
           f.Bool("sellAllProp", s.sellAllProp) && f.Bool("sellAllGemstone", s.sellAllGemstone) &&
           f.Bool("sellAllMiji", s.sellAllMiji) && f.Bool("sellAllEquip", s.sellAllEquip) &&
           f.Bool("sellAllLevel0", s.sellAllLevel0) && f.Bool("sellAllLevel1", s.sellAllLevel1) &&
           f.Bool("sellAllLevel2", s.sellAllLevel2) && f.Bool("sellAllLevel3", s.sellAllLevel3) &&
           f.Bool("sellAllLevel4", s.sellAllLevel4) && f.Bool("sellAllLevel5", s.sellAllLevel5) &&
           f.Bool("autoSellLevel0", s.autoSellLevel0) && f.Bool("autoSellLevel1", s.autoSellLevel1) &&
           f.Bool("autoSellLevel2", s.autoSellLevel2) && f.Bool("autoSellLevel3", s.autoSellLevel3) &&
           f.Bool("autoSellLevel4", s.autoSellLevel4) && f.Bool("autoSellLevel5", s.autoSellLevel5) &&
           f.Enum("equipWindowSortType", s.equipWindowSortType) && f.Bool("hujian", s.hujian);
  }

  bool Ads(const Json& j, const std::string& path, AdData& ad) {
    Fields f(*this, j, path);
    return f.Only({"RefreshTime", "AdTime1", "AdTime2", "AdTime3", "AdTime4", "Libao1"}) &&
           f.Int("RefreshTime", ad.RefreshTime) && f.Int("AdTime1", ad.AdTime1) &&
           f.Int("AdTime2", ad.AdTime2) && f.Int("AdTime3", ad.AdTime3) && f.Int("AdTime4", ad.AdTime4) &&
           f.Bool("Libao1", ad.Libao1);
  }

  bool Copy(const Json& j, JsonSave& s) {
    Fields f(*this, j, "$");
    auto player = std::make_shared<Player>();
    if (!f.Only({"uniqueId",
                 "jinqian",
                 "level",
                 "overLevels",
                 "overJianghus",
                 "unlockDuihuanIds",
                 "unlockBuildIds",
                 "buduis",
                 "builtIds",
                 "battleRoleIds",
                 "buduiRoleIds",
                 "importantHp",
                 "importantDef",
                 "importantXunlianLevel",
                 "importantBuduiCount",
                 "importantBuduiAtk",
                 "importantBuduiHp",
                 "importantBuduiDef",
                 "importantBuduiAtkSpeed",
                 "player",
                 "roles",
                 "messages",
                 "redMessages",
                 "equipItems",
                 "propItems",
                 "gemstoneItems",
                 "mijiItems",
                 "setting",
                 "adData",
                 "isVip"})) {
      return false;
    }
    bool isVip = false;
    const bool read =
        f.Text("uniqueId", s.uniqueId) && f.Int("jinqian", s.jinqian) && f.Int("level", s.level) &&
        f.IntList("overLevels", s.overLevels) && f.IntList("overJianghus", s.overJianghus) &&
        f.IntList("unlockDuihuanIds", s.unlockDuihuanIds) && f.IntList("unlockBuildIds", s.unlockBuildIds) &&
        f.List("buduis", s.buduis, &Reader::Troop) && f.IntList("builtIds", s.builtIds) &&
        f.IntArray("battleRoleIds", s.battleRoleIds) && f.IntList("buduiRoleIds", s.buduiRoleIds) &&
        f.Int("importantHp", s.importantHp) && f.Int("importantDef", s.importantDef) &&
        f.Int("importantXunlianLevel", s.importantXunlianLevel) &&
        f.Int("importantBuduiCount", s.importantBuduiCount) &&
        f.Int("importantBuduiAtk", s.importantBuduiAtk) && f.Int("importantBuduiHp", s.importantBuduiHp) &&
        f.Int("importantBuduiDef", s.importantBuduiDef) &&
        f.Int("importantBuduiAtkSpeed", s.importantBuduiAtkSpeed) &&
        f.Record("player", *player, &Reader::PlayerRecord) && f.List("roles", s.roles, &Reader::Hero) &&
        f.IntList("messages", s.messages) && f.IntList("redMessages", s.redMessages) &&
        f.List("equipItems", s.equipItems, &Reader::Equip) &&
        f.List("propItems", s.propItems, &Reader::Stack<PropItem>) &&
        f.List("gemstoneItems", s.gemstoneItems, &Reader::Stack<GemstoneItem>) &&
        f.List("mijiItems", s.mijiItems, &Reader::Miji) && f.Record("setting", s.setting, &Reader::Options) &&
        f.Record("adData", s.adData, &Reader::Ads) && f.Bool("isVip", isVip);
    if (!read) return false;
    s.player = std::move(player);
    // The copy's VIP flag is the server's business, never the client's.
    s.isVip = false;
    return true;
  }

 private:
  std::string error_;
};

bool Fields::Only(const std::vector<std::string_view>& keys) {
  if (!j_.is_object()) return reader_.Fail(path_, "not an object");
  for (const auto& [key, value] : j_.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      return reader_.Fail(PathOf(key), "is not a field of this record");
    }
  }
  return true;
}

const Json* Fields::Find(std::string_view key) {
  auto found = j_.find(key);
  return found == j_.end() ? nullptr : &*found;
}

bool Fields::Int(std::string_view key, int32_t& out) {
  const Json* value = Find(key);
  if (!value) return reader_.Fail(PathOf(key), "missing");
  if (!Reader::IntValue(*value, out)) return reader_.Fail(PathOf(key), "not a 32-bit integer");
  return true;
}

bool Fields::Bool(std::string_view key, bool& out) {
  const Json* value = Find(key);
  if (!value) return reader_.Fail(PathOf(key), "missing");
  if (!value->is_boolean()) return reader_.Fail(PathOf(key), "not true or false");
  out = value->get<bool>();
  return true;
}

bool Fields::Text(std::string_view key, std::string& out) {
  const Json* value = Find(key);
  if (!value) return reader_.Fail(PathOf(key), "missing");
  if (!value->is_string()) return reader_.Fail(PathOf(key), "not a text");
  out = value->get<std::string>();
  return true;
}

template <class E>
bool Fields::Enum(std::string_view key, E& out) {
  int32_t number = 0;
  if (!Int(key, number)) return false;
  // Kept as it is, member or not: the copy holds what the game held.
  out = static_cast<E>(number);
  return true;
}

bool Fields::IntList(std::string_view key, std::vector<int32_t>& out) {
  const Json* value = Find(key);
  if (!value) return reader_.Fail(PathOf(key), "missing");
  if (!value->is_array()) return reader_.Fail(PathOf(key), "not a list");
  out.clear();
  for (size_t i = 0; i < value->size(); ++i) {
    int32_t number = 0;
    if (!Reader::IntValue((*value)[i], number)) {
      return reader_.Fail(PathOf(key) + "[" + std::to_string(i) + "]", "not a 32-bit integer");
    }
    out.push_back(number);
  }
  return true;
}

bool Fields::IntArray(std::string_view key, std::array<int32_t, 5>& out) {
  std::vector<int32_t> values;
  if (!IntList(key, values)) return false;
  if (values.size() != out.size()) return reader_.Fail(PathOf(key), "does not hold five slots");
  std::copy(values.begin(), values.end(), out.begin());
  return true;
}

template <class T, class Read>
bool Fields::Record(std::string_view key, T& out, Read read) {
  const Json* value = Find(key);
  if (!value) return reader_.Fail(PathOf(key), "missing");
  return (reader_.*read)(*value, PathOf(key), out);
}

bool Fields::OptionalPiece(std::string_view key, std::shared_ptr<EquipItem>& out) {
  const Json* value = Find(key);
  out = nullptr;
  if (!value || value->is_null()) return true;
  auto piece = std::make_shared<EquipItem>();
  if (!reader_.Equip(*value, PathOf(key), *piece)) return false;
  out = std::move(piece);
  return true;
}

template <class T, class Read>
bool Fields::List(std::string_view key, std::vector<T>& out, Read read) {
  const Json* value = Find(key);
  if (!value) return reader_.Fail(PathOf(key), "missing");
  if (!value->is_array()) return reader_.Fail(PathOf(key), "not a list");
  out.clear();
  for (size_t i = 0; i < value->size(); ++i) {
    const std::string path = PathOf(key) + "[" + std::to_string(i) + "]";
    if constexpr (requires { typename T::element_type; }) {
      auto entry = std::make_shared<typename T::element_type>();
      if (!(reader_.*read)((*value)[i], path, *entry)) return false;
      out.push_back(std::move(entry));
    } else {
      T entry{};
      if (!(reader_.*read)((*value)[i], path, entry)) return false;
      out.push_back(std::move(entry));
    }
  }
  return true;
}

// Refuses text nested deeper than any copy, and objects that name a key twice.
class StrictShape {
 public:
  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    if (!error_.empty()) return false;
    if (depth > kMaxDepth) {
      error_ = "nested too deeply";
      return false;
    }
    switch (event) {
      case Json::parse_event_t::object_start:
        keys_.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        if (!keys_.empty()) keys_.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!keys_.empty() && !keys_.back().insert(parsed.get<std::string>()).second) {
          error_ = "the key \"" + parsed.get<std::string>() + "\" appears twice";
          return false;
        }
        break;
      default:
        break;
    }
    return true;
  }
  const std::string& error() const { return error_; }

 private:
  std::vector<std::set<std::string>> keys_;
  std::string error_;
};

}  // namespace

std::string JsonSaveText(const JsonSave& s) {
  Json j = Json::object();
  j["uniqueId"] = s.uniqueId;
  j["jinqian"] = s.jinqian;
  j["level"] = s.level;
  j["overLevels"] = IntList(s.overLevels);
  j["overJianghus"] = IntList(s.overJianghus);
  j["unlockDuihuanIds"] = IntList(s.unlockDuihuanIds);
  j["unlockBuildIds"] = IntList(s.unlockBuildIds);
  j["buduis"] = RecordList(s.buduis);
  j["builtIds"] = IntList(s.builtIds);
  j["battleRoleIds"] = IntList({s.battleRoleIds.begin(), s.battleRoleIds.end()});
  j["buduiRoleIds"] = IntList(s.buduiRoleIds);
  j["importantHp"] = s.importantHp;
  j["importantDef"] = s.importantDef;
  j["importantXunlianLevel"] = s.importantXunlianLevel;
  j["importantBuduiCount"] = s.importantBuduiCount;
  j["importantBuduiAtk"] = s.importantBuduiAtk;
  j["importantBuduiHp"] = s.importantBuduiHp;
  j["importantBuduiDef"] = s.importantBuduiDef;
  j["importantBuduiAtkSpeed"] = s.importantBuduiAtkSpeed;
  j["player"] = s.player ? ToJson(*s.player) : ToJson(Player{});
  j["roles"] = RecordList(s.roles);
  j["messages"] = IntList(s.messages);
  j["redMessages"] = IntList(s.redMessages);
  j["equipItems"] = RecordList(s.equipItems);
  j["propItems"] = RecordList(s.propItems);
  j["gemstoneItems"] = RecordList(s.gemstoneItems);
  j["mijiItems"] = RecordList(s.mijiItems);
  j["setting"] = ToJson(s.setting);
  j["adData"] = ToJson(s.adData);
  j["isVip"] = false;
  // A name that is not valid UTF-8 is written with replacement characters rather than not at all.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonSaveRead ReadJsonSave(std::string_view text) {
  JsonSaveRead result;
  StrictShape shape;
  Json j;
  try {
    j = Json::parse(text, std::ref(shape));
  } catch (const Json::exception& e) {
    result.error = shape.error().empty() ? std::string("not JSON: ") + e.what() : shape.error();
    return result;
  }
  if (!shape.error().empty()) {
    result.error = shape.error();
    return result;
  }
  if (!j.is_object()) {
    result.error = "not a JSON object";
    return result;
  }
  Reader reader;
  JsonSave copy;
  if (!reader.Copy(j, copy)) {
    result.error = reader.error();
    return result;
  }
  result.jsonSave = std::move(copy);
  return result;
}
