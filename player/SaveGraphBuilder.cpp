#include "player/SaveGraphBuilder.h"

#include "player/SaveSchema.h"

namespace {

using platform::nrbf::ArrayKind;
using platform::nrbf::ArrayObject;
using platform::nrbf::ClassObject;
using platform::nrbf::MemberType;
using platform::nrbf::PrimitiveType;

// The capacity a list reaches when filled one entry at a time.
size_t GrownCapacity(size_t size) {
  if (size == 0) return 0;
  size_t capacity = 4;
  while (capacity < size) capacity *= 2;
  return capacity;
}

}  // namespace

platform::nrbf::Graph SaveGraphBuilder::Build(const Save& save) {
  graph_ = {};
  graph_.objects().reserve(4096);
  classes_.clear();
  emptyArrays_.clear();
  entries_.clear();
  Value root = SaveRecord(save);
  graph_.SetRoot(root.object());
  return std::move(graph_);
}

template <class Make>
uint32_t SaveGraphBuilder::ClassOf(const std::string& name, Make&& make) {
  auto found = classes_.find(name);
  if (found != classes_.end()) return found->second;
  uint32_t index = graph_.AddClass(make());
  classes_.emplace(name, index);
  return index;
}

SaveGraphBuilder::Value SaveGraphBuilder::Object(uint32_t classIndex, std::vector<Value> values) {
  return Value::Object(graph_.Add(ClassObject{classIndex, std::move(values), false}));
}

SaveGraphBuilder::Value SaveGraphBuilder::Text(const std::string& text) {
  return Value::Object(graph_.AddString(text));
}

template <class E>
SaveGraphBuilder::Value SaveGraphBuilder::Enum(const char* name, E value) {
  uint32_t classIndex = ClassOf(name, [name] { return save_schema::EnumClass(name); });
  std::vector<Value> values = {Value::Int32(static_cast<int32_t>(value))};
  return Value::Object(graph_.Add(ClassObject{classIndex, std::move(values), true}));
}

SaveGraphBuilder::Value SaveGraphBuilder::IntList(const std::vector<int32_t>& values) {
  uint32_t classIndex = ClassOf(save_schema::IntListName(), save_schema::IntListClass);
  platform::nrbf::ObjectIndex items = 0;
  auto shared = emptyArrays_.find("System.Int32");
  if (values.empty() && shared != emptyArrays_.end()) {
    items = shared->second;
  } else {
    ArrayObject array{ArrayKind::SinglePrimitive, MemberType::Primitive(PrimitiveType::Int32), {}};
    array.items.reserve(GrownCapacity(values.size()));
    for (int32_t value : values) array.items.push_back(Value::Int32(value));
    array.items.resize(GrownCapacity(values.size()), Value::Int32(0));
    items = graph_.Add(std::move(array));
    if (values.empty()) emptyArrays_.emplace("System.Int32", items);
  }
  int32_t size = static_cast<int32_t>(values.size());
  return Object(classIndex, {Value::Object(items), Value::Int32(size), Value::Int32(size)});
}

SaveGraphBuilder::Value SaveGraphBuilder::ItemArray(const char* elementClass, std::vector<Value> items) {
  auto shared = emptyArrays_.find(elementClass);
  if (items.empty() && shared != emptyArrays_.end()) return Value::Object(shared->second);
  MemberType element = MemberType::Class(elementClass, std::string(save_schema::kLibrary));
  size_t size = items.size();
  items.resize(GrownCapacity(size));
  platform::nrbf::ObjectIndex index =
      graph_.Add(ArrayObject{ArrayKind::Binary, std::move(element), std::move(items)});
  if (size == 0) emptyArrays_.emplace(elementClass, index);
  return Value::Object(index);
}

const SaveGraphBuilder::Value* SaveGraphBuilder::Written(const void* entry, uint32_t classIndex) const {
  auto found = entries_.find({entry, classIndex});
  return found == entries_.end() ? nullptr : &found->second;
}

SaveGraphBuilder::Value SaveGraphBuilder::Remember(const void* entry, uint32_t classIndex, Value record) {
  entries_.emplace(std::make_pair(entry, classIndex), record);
  return record;
}

template <class T, class F>
SaveGraphBuilder::Value SaveGraphBuilder::List(const char* elementClass, const std::vector<T>& entries,
                                               F&& write) {
  uint32_t classIndex = ClassOf(save_schema::ListName(elementClass),
                                [elementClass] { return save_schema::ListClass(elementClass); });
  std::vector<Value> items;
  items.reserve(entries.size());
  for (const T& entry : entries) items.push_back(write(entry));
  int32_t size = static_cast<int32_t>(entries.size());
  Value array = ItemArray(elementClass, std::move(items));
  return Object(classIndex, {array, Value::Int32(size), Value::Int32(size)});
}

SaveGraphBuilder::Value SaveGraphBuilder::SaveRecord(const Save& save) {
  // The root comes first so that it takes the first object id.
  uint32_t classIndex = ClassOf("Save", save_schema::SaveClass);
  platform::nrbf::ObjectIndex root = graph_.Add(ClassObject{classIndex, {}, false});
  ArrayObject formation{ArrayKind::SinglePrimitive, MemberType::Primitive(PrimitiveType::Int32), {}};
  for (int32_t roleId : save.battleRoleIds) formation.items.push_back(Value::Int32(roleId));
  std::vector<Value> values = {
      Text(save.uniqueId),
      Value::Int32(save.jinqian),
      Value::Bool(save.isJiasu),
      Value::Int32(save.level),
      IntList(save.overLevels),
      IntList(save.overJianghus),
      IntList(save.unlockDuihuanIds),
      IntList(save.unlockBuildIds),
      List("Budui", save.buduis, [this](const auto& entry) { return BuduiRecord(entry.get()); }),
      IntList(save.builtIds),
      Value::Object(graph_.Add(std::move(formation))),
      IntList(save.buduiRoleIds),
      Value::Int32(save.importantHp),
      Value::Int32(save.importantDef),
      Value::Int32(save.importantXunlianLevel),
      Value::Int32(save.importantBuduiCount),
      Value::Int32(save.importantBuduiAtk),
      Value::Int32(save.importantBuduiHp),
      Value::Int32(save.importantBuduiDef),
      Value::Int32(save.importantBuduiAtkSpeed),
      PlayerRecord(save.player.get()),
      List("Role", save.roles, [this](const auto& entry) { return entry ? RoleRecord(*entry) : Value(); }),
      IntList(save.messages),
      IntList(save.redMessages),
      List("EquipItem", save.equipItems, [this](const auto& entry) { return EquipRecord(entry.get()); }),
      List("PropItem", save.propItems,
           [this](const auto& entry) { return ItemRecord("PropItem", entry.get()); }),
      List("GemstoneItem", save.gemstoneItems,
           [this](const auto& entry) { return ItemRecord("GemstoneItem", entry.get()); }),
      List("MijiItem", save.mijiItems, [this](const auto& entry) { return MijiRecord(entry.get()); }),
      SettingRecord(save.setting),
      AdDataRecord(save.adData),
  };
  std::get<ClassObject>(graph_.objects()[root]).values = std::move(values);
  return Value::Object(root);
}

std::vector<SaveGraphBuilder::Value> SaveGraphBuilder::RoleValues(const Role& role) {
  return {
      Value::Int32(role.roleId),     Value::Int32(role.roleLevel),    Value::Int32(role.experience),
      Value::Int32(role.liliang),    Value::Int32(role.tipo),         Value::Int32(role.shenfa),
      Value::Int32(role.point),      EquipRecord(role.wuqi.get()),    EquipRecord(role.fangju.get()),
      EquipRecord(role.xiezi.get()), EquipRecord(role.shipin1.get()), EquipRecord(role.shipin2.get()),
      Value::Int32(role.miji1),      Value::Int32(role.miji2),        Value::Int32(role.miji3),
      Value::Int32(role.miji4),      Value::Int32(role.miji5),
  };
}

SaveGraphBuilder::Value SaveGraphBuilder::RoleRecord(const Role& role) {
  uint32_t classIndex = ClassOf("Role", save_schema::RoleClass);
  if (const Value* written = Written(&role, classIndex)) return *written;
  return Remember(&role, classIndex, Object(classIndex, RoleValues(role)));
}

SaveGraphBuilder::Value SaveGraphBuilder::PlayerRecord(const Player* player) {
  if (!player) return Value();
  uint32_t classIndex = ClassOf("Player", save_schema::PlayerClass);
  if (const Value* written = Written(player, classIndex)) return *written;
  std::vector<Value> values = RoleValues(*player);
  values.push_back(Text(player->roleName));
  values.push_back(Value::Int32(player->talentId));
  return Remember(player, classIndex, Object(classIndex, std::move(values)));
}

SaveGraphBuilder::Value SaveGraphBuilder::BuduiRecord(const Budui* budui) {
  if (!budui) return Value();
  uint32_t classIndex = ClassOf("Budui", save_schema::BuduiClass);
  if (const Value* written = Written(budui, classIndex)) return *written;
  return Remember(budui, classIndex,
                  Object(classIndex, {Value::Int32(budui->roleId), Value::Int32(budui->lv),
                                      Value::Bool(budui->autoZhaomu)}));
}

std::vector<SaveGraphBuilder::Value> SaveGraphBuilder::ItemValues(const Item& item) {
  return {Value::Int32(item.itemId), Enum("ItemLevel", item.itemLevel), Enum("ItemType", item.itemType),
          Value::Int32(item.itemCount), Value::Bool(item.isLocked)};
}

SaveGraphBuilder::Value SaveGraphBuilder::ItemRecord(const char* className, const Item* item) {
  if (!item) return Value();
  uint32_t classIndex = ClassOf(className, [className] { return save_schema::ItemClass(className); });
  if (const Value* written = Written(item, classIndex)) return *written;
  return Remember(item, classIndex, Object(classIndex, ItemValues(*item)));
}

SaveGraphBuilder::Value SaveGraphBuilder::MijiRecord(const MijiItem* item) {
  if (!item) return Value();
  uint32_t classIndex = ClassOf("MijiItem", save_schema::MijiItemClass);
  if (const Value* written = Written(item, classIndex)) return *written;
  std::vector<Value> values = ItemValues(*item);
  values.push_back(Value::Int32(item->skillId));
  return Remember(item, classIndex, Object(classIndex, std::move(values)));
}

SaveGraphBuilder::Value SaveGraphBuilder::EquipRecord(const EquipItem* item) {
  if (!item) return Value();
  uint32_t classIndex = ClassOf("EquipItem", save_schema::EquipItemClass);
  if (const Value* written = Written(item, classIndex)) return *written;
  std::vector<Value> values = ItemValues(*item);
  values.push_back(Enum("EquipType", item->equipType));
  values.push_back(Enum("AtkType", item->atkType));
  values.push_back(Value::Int32(item->level));
  values.push_back(Value::Int32(item->fixValue));
  values.push_back(Enum("IdentifyType", item->identifyType));
  values.push_back(
      List("SlotData", item->slotDatas, [this](const SlotData& slot) { return SlotRecord(slot); }));
  values.push_back(List("Passive", item->randomPassives,
                        [this](const Passive& passive) { return PassiveRecord(passive); }));
  values.push_back(Value::Int32(item->identifyRoleId));
  values.push_back(PassiveRecord(item->identifyPassive));
  values.push_back(Value::Int32(item->qianghuaLevel));
  return Remember(item, classIndex, Object(classIndex, std::move(values)));
}

SaveGraphBuilder::Value SaveGraphBuilder::SlotRecord(const SlotData& slot) {
  return Object(ClassOf("SlotData", save_schema::SlotDataClass),
                {Value::Int32(slot.itemId), PassiveRecord(slot.passive)});
}

SaveGraphBuilder::Value SaveGraphBuilder::PassiveRecord(const std::optional<Passive>& passive) {
  if (!passive) return Value();
  return Object(ClassOf("Passive", save_schema::PassiveClass),
                {Enum("PassiveType", passive->PassiveType), Value::Int32(passive->Value)});
}

SaveGraphBuilder::Value SaveGraphBuilder::SettingRecord(const Setting& s) {
  return Object(ClassOf("Setting", save_schema::SettingClass),
                {
                    Value::Bool(s.cancelTrueBattle),
                    Value::Bool(s.autoLevelUp),
                    Value::Bool(s.showHp),
                    Value::Bool(s.showSkill),
                    Value::Bool(s.showDamage),
                    Value::Bool(s.autoZhaomu),
                    Value::Bool(s.sellAllProp),
                    Value::Bool(s.sellAllGemstone),
                    Value::Bool(s.sellAllMiji),
                    Value::Bool(s.sellAllEquip),
                    Value::Bool(s.sellAllLevel0),
                    Value::Bool(s.sellAllLevel1),
                    Value::Bool(s.sellAllLevel2),
                    Value::Bool(s.sellAllLevel3),
                    Value::Bool(s.sellAllLevel4),
                    Value::Bool(s.sellAllLevel5),
                    Value::Bool(s.autoSellLevel0),
                    Value::Bool(s.autoSellLevel1),
                    Value::Bool(s.autoSellLevel2),
                    Value::Bool(s.autoSellLevel3),
                    Value::Bool(s.autoSellLevel4),
                    Value::Bool(s.autoSellLevel5),
                    Enum("EquipWindowSortType", s.equipWindowSortType),
                    Value::Bool(s.hujian),
                });
}

SaveGraphBuilder::Value SaveGraphBuilder::AdDataRecord(const AdData& a) {
  return Object(ClassOf("AdData", save_schema::AdDataClass),
                {Value::Int32(a.RefreshTime), Value::Int32(a.AdTime1), Value::Int32(a.AdTime2),
                 Value::Int32(a.AdTime3), Value::Int32(a.AdTime4), Value::Bool(a.Libao1)});
}
