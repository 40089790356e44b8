/*
 * Turns a record graph into a Save by walking down from its root, looking members up by name and
 * checking the kind of each value before using it. Readers for whole records chain small typed
 * readers with &&, so the first failure stops the walk, its message is kept, and Read drops the
 * partly filled Save. Entries held by pointer go through one map keyed by record, which keeps
 * shared links shared. A work budget set in the constructor is drawn down as records and lists are
 * visited. Budget, map and error last as long as the reader; nothing resets them.
 */
#include "player/SaveGraphReader.h"

#include "engine/Log.h"
#include "player/SaveSchema.h"

namespace {

// Labels a member for error and log messages: "Role" and "wuqi" give "Role.wuqi". Callers pass the
// class name the graph holds, so an inherited member read from a Player is reported as
// "Player.roleId".
std::string Where(const std::string& className, std::string_view member) {
  return className + "." + std::string(member);
}

}  // namespace

// Keeps a reference to the graph, not a copy, so the graph must outlive the reader and stay
// unchanged: records are identified by their addresses in it.
SaveGraphReader::SaveGraphReader(const platform::nrbf::Graph& graph) : graph_(graph) {
  // Without sharing, every object and array element is visited once; twice over leaves room
  // for honest sharing and none for a graph that links one object a million times.
  size_t elements = 0;
  for (const platform::nrbf::Object& object : graph.objects()) {
    if (const auto* array = std::get_if<platform::nrbf::ArrayObject>(&object))
      elements += array->items.size();
  }
  // For 100 objects and 50 array elements this gives 2 * 150 + 1024 = 1324 units. The constant
  // gives small graphs some slack as well.
  budget_ = 2 * (graph.size() + elements) + 1024;
}

// Returns a Save only when the whole walk succeeded, so callers never see one with members left
// unread. A second call on the same reader would hand out the entries already in the map and spend
// what is left of the budget.
std::unique_ptr<Save> SaveGraphReader::Read() {
  const ClassObject* root = Record(Value::Object(graph_.root()), "Save");
  if (!root) return nullptr;
  auto save = std::make_unique<Save>();
  if (!ReadSave(*root, *save)) return nullptr;
  return save;
}

bool SaveGraphReader::Fail(std::string message) {
  // Keeps the first message, which is the closest to the cause; callers further up may fail again
  // because of it. Returning false lets callers write `return Fail(...)`.
  if (error_.empty()) error_ = std::move(message);
  return false;
}

bool SaveGraphReader::Spend(size_t units) {
  // Compared before subtracting, because budget_ is unsigned and would wrap to a huge allowance if
  // it went below zero.
  if (units > budget_) return Fail("the records link to one another more often than a saved game can");
  budget_ -= units;
  return true;
}

// Gate for following a link to a record: a result that isn't null has exactly the class name asked
// for, which is what lets Entry cast by record later. A derived class does not pass for its base,
// so a "Player" is refused where "Role" is expected.
const SaveGraphReader::ClassObject* SaveGraphReader::Record(const Value& value, std::string_view className) {
  auto refuse = [&](std::string_view found) {
    Fail("expected " + std::string(className) + ", found " + std::string(found));
    return nullptr;
  };
  if (value.kind() != Value::Kind::Object) return refuse(value.IsNull() ? "null" : "a primitive");
  // Charged per visit, not per distinct record, so a record linked from ten places costs ten
  // units.
  if (!Spend(1)) return nullptr;
  const ClassObject* object = graph_.ClassAt(value.object());
  if (!object) return refuse("a text or an array");
  const std::string& name = graph_.InfoOf(*object).name;
  if (name != className) return refuse(name);
  return object;
}

// Finds a member's value by name and returns a pointer into the graph, or null with the failure
// recorded. The position of a name in the class info is also the position of its value in the
// object.
const SaveGraphReader::Value* SaveGraphReader::Member(const ClassObject& object, std::string_view name) {
  const platform::nrbf::ClassInfo& info = graph_.InfoOf(object);
  // The slot is picked from the object's address, so two objects may compete for one. That costs a
  // search by name but never gives a wrong answer, since the slot's object and the member's name
  // are both compared before the guess is used.
  LastMember* last =
      &lastMembers_[reinterpret_cast<uintptr_t>(&object) / sizeof(ClassObject) % lastMembers_.size()];
  // An object not in the slot starts at member 0. If its last member was found at index 3, index 4
  // is tried next, and a miss falls back to the full search.
  size_t next = last->object == &object ? last->index + 1 : 0;
  std::optional<size_t> index;
  if (next < info.memberNames.size() && info.memberNames[next] == name) {
    index = next;
  } else {
    index = info.MemberIndex(name);
  }
  if (!index) {
    Fail(info.name + " has no member " + std::string(name));
    return nullptr;
  }
  *last = {&object, *index};
  return &object.values[*index];
}

// On failure `out` keeps its old value and the message names the member. Bool follows the same
// pattern.
bool SaveGraphReader::Int(const ClassObject& object, std::string_view name, int32_t& out) {
  const Value* value = Member(object, name);
  if (!value) return false;
  std::optional<int32_t> number = value->AsInt32();
  if (!number) return Fail(Where(graph_.InfoOf(object).name, name) + " is not an int");
  out = *number;
  return true;
}

bool SaveGraphReader::Bool(const ClassObject& object, std::string_view name, bool& out) {
  const Value* value = Member(object, name);
  if (!value) return false;
  std::optional<bool> flag = value->AsBool();
  if (!flag) return Fail(Where(graph_.InfoOf(object).name, name) + " is not a bool");
  out = *flag;
  return true;
}

bool SaveGraphReader::Text(const ClassObject& object, std::string_view name, std::string& out) {
  const Value* value = Member(object, name);
  if (!value) return false;
  // A null text is accepted and becomes an empty string, so the Save no longer tells the two
  // apart.
  if (value->IsNull()) {
    out.clear();
    return true;
  }
  const platform::nrbf::StringObject* text =
      value->kind() == Value::Kind::Object ? graph_.StringAt(value->object()) : nullptr;
  if (!text) return Fail(Where(graph_.InfoOf(object).name, name) + " is not a text");
  out = text->text;
  return true;
}

// Accepts an enumeration either as a plain int or as a boxed value of the named enum class. `name`
// is the member to read and `enumClass` the type expected in the box; in ReadPassive the two
// happen to be the same word.
template <class E>
bool SaveGraphReader::Enum(const ClassObject& object, std::string_view name, std::string_view enumClass,
                           E& out) {
  const Value* value = Member(object, name);
  if (!value) return false;
  int32_t number = 0;
  if (std::optional<int32_t> plain = value->AsInt32()) {
    number = *plain;
  } else if (!Boxed(*value, enumClass, number)) {
    return Fail(Where(graph_.InfoOf(object).name, name) + " is not a " + std::string(enumClass));
  }
  // Any value the writer wrote, member or not: the tables themselves may hold others.
  out = static_cast<E>(number);
  return true;
}

// Records no failure itself; Enum reports the mismatch, since it knows which member was being
// read.
bool SaveGraphReader::Boxed(const Value& value, std::string_view enumClass, int32_t& out) const {
  if (value.kind() != Value::Kind::Boxed || value.primitiveType() != platform::nrbf::PrimitiveType::Int32)
    return false;
  // The class index comes from the value, so it is checked against the table before being used to
  // index it.
  if (value.boxedClass() >= graph_.classes().size()) return false;
  const platform::nrbf::ClassInfo& info = graph_.classes()[value.boxedClass()];
  if (info.name != enumClass || info.memberNames.size() != 1 ||
      info.memberNames[0] != save_schema::kEnumValue)
    return false;
  // Takes the low 32 bits and reinterprets them as signed: 0xFFFFFFFF becomes -1.
  out = static_cast<int32_t>(static_cast<uint32_t>(value.bits()));
  return true;
}

// Unwraps a list object into its backing array and its count. Callers must stop at `size`, not at
// the array's end: with `_size` 3 and an array of 4, the fourth element is spare room and is
// ignored.
bool SaveGraphReader::ListOf(const ClassObject& object, std::string_view name,
                             const platform::nrbf::ArrayObject*& items, size_t& size) {
  const Value* value = Member(object, name);
  if (!value) return false;
  auto refuse = [&](const char* why) { return Fail(Where(graph_.InfoOf(object).name, name) + why); };
  const ClassObject* list = value->kind() == Value::Kind::Object ? graph_.ClassAt(value->object()) : nullptr;
  if (!list || !graph_.InfoOf(*list).name.starts_with(save_schema::kListPrefix))
    return refuse(" is not a list");
  const Value* array = Member(*list, "_items");
  int32_t count = 0;
  // No message is added here because Member and Int have already recorded theirs.
  if (!array || !Int(*list, "_size", count)) return false;
  items = array->kind() == Value::Kind::Object ? graph_.ArrayAt(array->object()) : nullptr;
  if (!items) return refuse(" has no entries array");
  if (count < 0 || static_cast<size_t>(count) > items->items.size()) return refuse(" has a wrong size");
  size = static_cast<size_t>(count);
  // Pays for the list and its elements before the caller loops over them. Record charges again for
  // each record entry, so a list of 3 records costs 4 here and 3 there.
  return Spend(1 + size);
}

bool SaveGraphReader::IntList(const ClassObject& object, std::string_view name, std::vector<int32_t>& out) {
  const platform::nrbf::ArrayObject* items = nullptr;
  size_t size = 0;
  if (!ListOf(object, name, items, size)) return false;
  out.clear();
  // `size` has been checked against the array's real length by now, so a wrong count in the file
  // cannot cause a huge allocation.
  out.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    std::optional<int32_t> number = items->items[i].AsInt32();
    if (!number) return Fail(Where(graph_.InfoOf(object).name, name) + " holds a value that is not an int");
    out.push_back(*number);
  }
  return true;
}

// Unlike the int lists, the formation is a bare array with no list object around it, so its own
// length is the count and must match exactly.
bool SaveGraphReader::Formation(const ClassObject& object, std::array<int32_t, 5>& out) {
  const Value* value = Member(object, "battleRoleIds");
  if (!value) return false;
  const platform::nrbf::ArrayObject* array =
      value->kind() == Value::Kind::Object ? graph_.ArrayAt(value->object()) : nullptr;
  if (!array) return Fail("the formation is not an array");
  if (array->items.size() != out.size()) {
    return Fail("the formation has " + std::to_string(array->items.size()) + " slots, not 5");
  }
  for (size_t i = 0; i < out.size(); ++i) {
    std::optional<int32_t> roleId = array->items[i].AsInt32();
    if (!roleId) return Fail("a formation slot is not an int");
    out[i] = *roleId;
  }
  return true;
}

// Hands each checked record to `read`, which does the appending; nothing here clears the
// destination, so it has to start empty. The first bad entry ends the whole read.
template <class F>
bool SaveGraphReader::RecordList(const ClassObject& object, std::string_view name, std::string_view className,
                                 F&& read) {
  const platform::nrbf::ArrayObject* items = nullptr;
  size_t size = 0;
  if (!ListOf(object, name, items, size)) return false;
  for (size_t i = 0; i < size; ++i) {
    // Tested before Record, which treats null as a failure. Dropping an entry closes the gap: A,
    // null, B gives two entries, with B at index 1.
    if (items->items[i].IsNull()) {
      engine::LogWarning("saved game: dropped an empty entry of " + Where(graph_.InfoOf(object).name, name));
      continue;
    }
    const ClassObject* entry = Record(items->items[i], className);
    if (!entry || !read(*entry)) return false;
  }
  return true;
}

// T is the type created and U the type the reader function takes, so a function for a base class
// can fill a derived entry.
template <class T, class U>
bool SaveGraphReader::Entry(const ClassObject& record, std::shared_ptr<T>& out,
                            bool (SaveGraphReader::*read)(const ClassObject&, U&)) {
  auto [at, added] = entries_.try_emplace(&record);
  if (!added) {
    // The map holds untyped pointers. The cast is valid because Record has matched the class name
    // and a given class name is read into the same T throughout.
    out = std::static_pointer_cast<T>(at->second);
    return true;
  }
  out = std::make_shared<T>();
  // Stored before reading, because `read` may add entries of its own (a role's gear, for
  // instance), and a rehash would invalidate `at`.
  at->second = out;
  return (this->*read)(record, *out);
}

// Resolves the three single records first, then fills the Save in one chain. The collections are
// appended to, so `save` must be freshly made.
bool SaveGraphReader::ReadSave(const ClassObject& o, Save& save) {
  const Value* player = Member(o, "player");
  if (!player) return false;
  const ClassObject* playerRecord = Record(*player, "Player");
  const Value* setting = Member(o, "setting");
  const ClassObject* settingRecord = setting ? Record(*setting, "Setting") : nullptr;
  const Value* adData = Member(o, "adData");
  const ClassObject* adDataRecord = adData ? Record(*adData, "AdData") : nullptr;
  if (!playerRecord || !settingRecord || !adDataRecord) return false;
  return Text(o, "uniqueId", save.uniqueId) && Int(o, "jinqian", save.jinqian) &&
         Bool(o, "isJiasu", save.isJiasu) && Int(o, "level", save.level) &&
         IntList(o, "overLevels", save.overLevels) && IntList(o, "overJianghus", save.overJianghus) &&
         IntList(o, "unlockDuihuanIds", save.unlockDuihuanIds) &&
         IntList(o, "unlockBuildIds", save.unlockBuildIds) &&
         RecordList(o, "buduis", "Budui",
                    [&](const ClassObject& entry) {
                      // emplace_back adds a null pointer and passes a reference to it for Entry to
                      // fill. The reference stays valid because the readers called from here don't
                      // append to this same vector.
                      return Entry(entry, save.buduis.emplace_back(), &SaveGraphReader::ReadBudui);
                    }) &&
         IntList(o, "builtIds", save.builtIds) && Formation(o, save.battleRoleIds) &&
         IntList(o, "buduiRoleIds", save.buduiRoleIds) && Int(o, "importantHp", save.importantHp) &&
         Int(o, "importantDef", save.importantDef) &&
         Int(o, "importantXunlianLevel", save.importantXunlianLevel) &&
         Int(o, "importantBuduiCount", save.importantBuduiCount) &&
         Int(o, "importantBuduiAtk", save.importantBuduiAtk) &&
         Int(o, "importantBuduiHp", save.importantBuduiHp) &&
         Int(o, "importantBuduiDef", save.importantBuduiDef) &&
         Int(o, "importantBuduiAtkSpeed", save.importantBuduiAtkSpeed) &&
         Entry(*playerRecord, save.player, &SaveGraphReader::ReadPlayer) &&
         RecordList(o, "roles", "Role",
                    [&](const ClassObject& entry) {
                      // Reading the player and the roles also reads the gear they wear, so those
                      // items are in the map before the equipment list is reached.
                      return Entry(entry, save.roles.emplace_back(), &SaveGraphReader::ReadRole);
                    }) &&
         IntList(o, "messages", save.messages) && IntList(o, "redMessages", save.redMessages) &&
         RecordList(o, "equipItems", "EquipItem",
                    [&](const ClassObject& entry) {
                      // An item already met as worn gear is not read again: this slot gets the
                      // same pointer, so a change made through the role shows in the list too.
                      return Entry(entry, save.equipItems.emplace_back(), &SaveGraphReader::ReadEquip);
                    }) &&
         RecordList(o, "propItems", "PropItem",
                    [&](const ClassObject& entry) {
                      // PropItem and GemstoneItem have no members read beyond those of Item, so
                      // both use ReadItem directly.
                      return Entry(entry, save.propItems.emplace_back(), &SaveGraphReader::ReadItem);
                    }) &&
         RecordList(o, "gemstoneItems", "GemstoneItem",
                    [&](const ClassObject& entry) {
                      return Entry(entry, save.gemstoneItems.emplace_back(), &SaveGraphReader::ReadItem);
                    }) &&
         RecordList(o, "mijiItems", "MijiItem",
                    [&](const ClassObject& entry) {
                      return Entry(entry, save.mijiItems.emplace_back(), &SaveGraphReader::ReadMiji);
                    }) &&
         ReadSetting(*settingRecord, save.setting) && ReadAdData(*adDataRecord, save.adData);
}

// Also reads the inherited part of a Player, so a member added here becomes required in both
// classes. Gear members link to records, while miji1 to miji5 are plain ints.
bool SaveGraphReader::ReadRole(const ClassObject& o, Role& role) {
  return Int(o, "roleId", role.roleId) && Int(o, "roleLevel", role.roleLevel) &&
         Int(o, "experience", role.experience) && Int(o, "liliang", role.liliang) &&
         Int(o, "tipo", role.tipo) && Int(o, "shenfa", role.shenfa) && Int(o, "point", role.point) &&
         ReadGear(o, "wuqi", role.wuqi) && ReadGear(o, "fangju", role.fangju) &&
         ReadGear(o, "xiezi", role.xiezi) && ReadGear(o, "shipin1", role.shipin1) &&
         ReadGear(o, "shipin2", role.shipin2) && Int(o, "miji1", role.miji1) && Int(o, "miji2", role.miji2) &&
         Int(o, "miji3", role.miji3) && Int(o, "miji4", role.miji4) && Int(o, "miji5", role.miji5);
}

// Null means an empty slot and is a success. Going through Entry instead of copying keeps the item
// identical to the one in the equipment list.
bool SaveGraphReader::ReadGear(const ClassObject& o, std::string_view name, std::shared_ptr<EquipItem>& out) {
  const Value* value = Member(o, name);
  if (!value) return false;
  out = nullptr;
  if (value->IsNull()) return true;
  const ClassObject* record = Record(*value, "EquipItem");
  return record && Entry(*record, out, &SaveGraphReader::ReadEquip);
}

bool SaveGraphReader::ReadPlayer(const ClassObject& o, Player& player) {
  // Base and derived members sit side by side in one record, so ReadRole works on the same object.
  return ReadRole(o, player) && Text(o, "roleName", player.roleName) && Int(o, "talentId", player.talentId);
}

bool SaveGraphReader::ReadBudui(const ClassObject& o, Budui& budui) {
  return Int(o, "roleId", budui.roleId) && Int(o, "lv", budui.lv) && Bool(o, "autoZhaomu", budui.autoZhaomu);
}

bool SaveGraphReader::ReadItem(const ClassObject& o, Item& item) {
  return Int(o, "itemId", item.itemId) && Enum(o, "itemLevel", "ItemLevel", item.itemLevel) &&
         Enum(o, "itemType", "ItemType", item.itemType) && Int(o, "itemCount", item.itemCount) &&
         Bool(o, "isLocked", item.isLocked);
}

bool SaveGraphReader::ReadMiji(const ClassObject& o, MijiItem& item) {
  return ReadItem(o, item) && Int(o, "skillId", item.skillId);
}

// Appends to slotDatas and randomPassives without clearing them. That works because Entry calls
// this once per record, on a newly made item.
bool SaveGraphReader::ReadEquip(const ClassObject& o, EquipItem& item) {
  return ReadItem(o, item) && Enum(o, "equipType", "EquipType", item.equipType) &&
         Enum(o, "atkType", "AtkType", item.atkType) && Int(o, "level", item.level) &&
         Int(o, "fixValue", item.fixValue) && Enum(o, "identifyType", "IdentifyType", item.identifyType) &&
         RecordList(
             o, "slotDatas", "SlotData",
             [&](const ClassObject& entry) { return ReadSlot(entry, item.slotDatas.emplace_back()); }) &&
         RecordList(o, "randomPassives", "Passive",
                    [&](const ClassObject& entry) {
                      return ReadPassive(entry, item.randomPassives.emplace_back());
                    }) &&
         Int(o, "identifyRoleId", item.identifyRoleId) &&
         ReadOptionalPassive(o, "identifyPassive", item.identifyPassive) &&
         Int(o, "qianghuaLevel", item.qianghuaLevel);
}

bool SaveGraphReader::ReadSlot(const ClassObject& o, SlotData& slot) {
  return Int(o, "itemId", slot.itemId) && ReadOptionalPassive(o, "passive", slot.passive);
}

bool SaveGraphReader::ReadPassive(const ClassObject& o, Passive& passive) {
  return Enum(o, "PassiveType", "PassiveType", passive.PassiveType) && Int(o, "Value", passive.Value);
}

// Null leaves `out` empty and succeeds. Otherwise the passive is copied into the optional, not
// shared as gear is.
bool SaveGraphReader::ReadOptionalPassive(const ClassObject& o, std::string_view name,
                                          std::optional<Passive>& out) {
  const Value* value = Member(o, name);
  if (!value) return false;
  out.reset();
  if (value->IsNull()) return true;
  const ClassObject* record = Record(*value, "Passive");
  // emplace runs only once the record has passed its check, so a link of the wrong class leaves
  // `out` empty.
  return record && ReadPassive(*record, out.emplace());
}

// No flag has a fallback: a record lacking one of them fails the whole load, so adding a member
// here makes graphs without it unreadable.
bool SaveGraphReader::ReadSetting(const ClassObject& o, Setting& s) {
  return Bool(o, "cancelTrueBattle", s.cancelTrueBattle) && Bool(o, "autoLevelUp", s.autoLevelUp) &&
         Bool(o, "showHp", s.showHp) && Bool(o, "showSkill", s.showSkill) &&
         Bool(o, "showDamage", s.showDamage) && Bool(o, "autoZhaomu", s.autoZhaomu) &&
         Bool(o, "sellAllProp", s.sellAllProp) && Bool(o, "sellAllGemstone", s.sellAllGemstone) &&
         Bool(o, "sellAllMiji", s.sellAllMiji) && Bool(o, "sellAllEquip", s.sellAllEquip) &&
         Bool(o, "sellAllLevel0", s.sellAllLevel0) && Bool(o, "sellAllLevel1", s.sellAllLevel1) &&
         Bool(o, "sellAllLevel2", s.sellAllLevel2) && Bool(o, "sellAllLevel3", s.sellAllLevel3) &&
         Bool(o, "sellAllLevel4", s.sellAllLevel4) && Bool(o, "sellAllLevel5", s.sellAllLevel5) &&
         Bool(o, "autoSellLevel0", s.autoSellLevel0) && Bool(o, "autoSellLevel1", s.autoSellLevel1) &&
         Bool(o, "autoSellLevel2", s.autoSellLevel2) && Bool(o, "autoSellLevel3", s.autoSellLevel3) &&
         Bool(o, "autoSellLevel4", s.autoSellLevel4) && Bool(o, "autoSellLevel5", s.autoSellLevel5) &&
         Enum(o, "equipWindowSortType", "EquipWindowSortType", s.equipWindowSortType) &&
         Bool(o, "hujian", s.hujian);
}

// Runs last in ReadSave, yet a failure here still discards everything read before it.
bool SaveGraphReader::ReadAdData(const ClassObject& o, AdData& a) {
  return Int(o, "RefreshTime", a.RefreshTime) && Int(o, "AdTime1", a.AdTime1) &&
         Int(o, "AdTime2", a.AdTime2) && Int(o, "AdTime3", a.AdTime3) && Int(o, "AdTime4", a.AdTime4) &&
         Bool(o, "Libao1", a.Libao1);
}
