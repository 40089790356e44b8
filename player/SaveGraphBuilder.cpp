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

const char* SaveGraphBuilder::NameOf(Kind kind) {
  static constexpr const char* kNames[kKinds] = {
      "Save",
      "Role",
      "Player",
      "Budui",
      "PropItem",
      "GemstoneItem",
      "MijiItem",
      "EquipItem",
      "SlotData",
      "Passive",
      "Setting",
      "AdData",
      "ItemLevel",
      "ItemType",
      "EquipType",
      "AtkType",
      "IdentifyType",
      "PassiveType",
      "EquipWindowSortType",
      "System.Int32",
  };
  return kNames[static_cast<size_t>(kind)];
}

platform::nrbf::Graph SaveGraphBuilder::Build(const Save& save) {
  // About 15 objects for each piece of equipment, a few for every other entry; each object with its
  // values takes some 100 bytes.
  size_t pieces = save.equipItems.size() + 5 * (save.roles.size() + 1);
  size_t stacks =
      save.propItems.size() + save.gemstoneItems.size() + save.mijiItems.size() + save.buduis.size();
  size_t objects = 256 + 15 * pieces + 2 * stacks;
  platform::nrbf::Graph graph(100 * objects);
  graph_ = &graph;
  graph.objects().reserve(objects);
  classes_.fill(kNone);
  listClasses_.fill(kNone);
  arrayTypes_.fill(kNone);
  emptyArrays_.fill(kNone);
  entries_.clear();
  entries_.reserve(2 * pieces + save.roles.size() + stacks + 1);
  Value root = SaveRecord(save);
  graph.SetRoot(root.object());
  graph_ = nullptr;
  return graph;
}

template <class Make>
uint32_t SaveGraphBuilder::ClassOf(Kind kind, Make&& make) {
  uint32_t& index = classes_[static_cast<size_t>(kind)];
  if (index == kNone) index = graph_->AddClass(make());
  return index;
}

uint32_t SaveGraphBuilder::ListClassOf(Kind element) {
  uint32_t& index = listClasses_[static_cast<size_t>(element)];
  if (index == kNone) {
    index = graph_->AddClass(element == Kind::Int32 ? save_schema::IntListClass()
                                                    : save_schema::ListClass(NameOf(element)));
  }
  return index;
}

uint32_t SaveGraphBuilder::ArrayType(Kind element) {
  uint32_t& index = arrayTypes_[static_cast<size_t>(element)];
  if (index == kNone) {
    index = graph_->TypeIndex(element == Kind::Int32
                                  ? MemberType::Primitive(PrimitiveType::Int32)
                                  : MemberType::Class(NameOf(element), std::string(save_schema::kLibrary)));
  }
  return index;
}

SaveGraphBuilder::Value SaveGraphBuilder::Object(uint32_t classIndex, Values values) {
  return Value::Object(graph_->Add(ClassObject{classIndex, std::move(values), false}));
}

SaveGraphBuilder::Value SaveGraphBuilder::Object(uint32_t classIndex, std::initializer_list<Value> values) {
  return Object(classIndex, graph_->NewValues(values));
}

SaveGraphBuilder::Value SaveGraphBuilder::Text(const std::string& text) {
  return Value::Object(graph_->AddString(text));
}

template <class E>
SaveGraphBuilder::Value SaveGraphBuilder::Enum(Kind kind, E value) {
  uint32_t classIndex = ClassOf(kind, [kind] { return save_schema::EnumClass(NameOf(kind)); });
  return Value::Boxed(classIndex, PrimitiveType::Int32, static_cast<uint32_t>(static_cast<int32_t>(value)));
}

SaveGraphBuilder::Value SaveGraphBuilder::IntList(const std::vector<int32_t>& values) {
  uint32_t classIndex = ListClassOf(Kind::Int32);
  platform::nrbf::ObjectIndex& shared = emptyArrays_[static_cast<size_t>(Kind::Int32)];
  platform::nrbf::ObjectIndex items = shared;
  if (!values.empty() || shared == kNone) {
    ArrayObject array{ArrayKind::SinglePrimitive, ArrayType(Kind::Int32),
                      graph_->NewValues(GrownCapacity(values.size()))};
    for (int32_t value : values) array.items.push_back(Value::Int32(value));
    array.items.resize(GrownCapacity(values.size()), Value::Int32(0));
    items = graph_->Add(std::move(array));
    if (values.empty()) shared = items;
  }
  int32_t size = static_cast<int32_t>(values.size());
  return Object(classIndex, {Value::Object(items), Value::Int32(size), Value::Int32(size)});
}

SaveGraphBuilder::Value SaveGraphBuilder::ItemArray(Kind element, Values items) {
  platform::nrbf::ObjectIndex& shared = emptyArrays_[static_cast<size_t>(element)];
  if (items.empty() && shared != kNone) return Value::Object(shared);
  size_t size = items.size();
  items.resize(GrownCapacity(size));
  platform::nrbf::ObjectIndex index =
      graph_->Add(ArrayObject{ArrayKind::Binary, ArrayType(element), std::move(items)});
  if (size == 0) shared = index;
  return Value::Object(index);
}

const SaveGraphBuilder::Value* SaveGraphBuilder::Written(const void* entry, uint32_t classIndex) const {
  auto found = entries_.find(EntryKey{entry, classIndex});
  return found == entries_.end() ? nullptr : &found->second;
}

SaveGraphBuilder::Value SaveGraphBuilder::Remember(const void* entry, uint32_t classIndex, Value record) {
  entries_.emplace(EntryKey{entry, classIndex}, record);
  return record;
}

template <class T, class F>
SaveGraphBuilder::Value SaveGraphBuilder::List(Kind element, const std::vector<T>& entries, F&& write) {
  uint32_t classIndex = ListClassOf(element);
  Values items = graph_->NewValues(GrownCapacity(entries.size()));
  for (const T& entry : entries) items.push_back(write(entry));
  int32_t size = static_cast<int32_t>(entries.size());
  Value array = ItemArray(element, std::move(items));
  return Object(classIndex, {array, Value::Int32(size), Value::Int32(size)});
}

SaveGraphBuilder::Value SaveGraphBuilder::SaveRecord(const Save& save) {
  // The root comes first so that it takes the first object id.
  uint32_t classIndex = ClassOf(Kind::Save, save_schema::SaveClass);
  platform::nrbf::ObjectIndex root = graph_->Add(ClassObject{classIndex, graph_->NewValues(), false});
  ArrayObject formation{ArrayKind::SinglePrimitive, ArrayType(Kind::Int32),
                        graph_->NewValues(save.battleRoleIds.size())};
  for (int32_t roleId : save.battleRoleIds) formation.items.push_back(Value::Int32(roleId));
  Values values = graph_->NewValues({
      Text(save.uniqueId),
      Value::Int32(save.jinqian),
      Value::Bool(save.isJiasu),
      Value::Int32(save.level),
      IntList(save.overLevels),
      IntList(save.overJianghus),
      IntList(save.unlockDuihuanIds),
      IntList(save.unlockBuildIds),
      List(Kind::Budui, save.buduis, [this](const auto& entry) { return BuduiRecord(entry.get()); }),
      IntList(save.builtIds),
      Value::Object(graph_->Add(std::move(formation))),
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
      List(Kind::Role, save.roles,
           [this](const auto& entry) { return entry ? RoleRecord(*entry) : Value(); }),
      IntList(save.messages),
      IntList(save.redMessages),
      List(Kind::EquipItem, save.equipItems, [this](const auto& entry) { return EquipRecord(entry.get()); }),
      List(Kind::PropItem, save.propItems,
           [this](const auto& entry) { return ItemRecord(Kind::PropItem, entry.get()); }),
      List(Kind::GemstoneItem, save.gemstoneItems,
           [this](const auto& entry) { return ItemRecord(Kind::GemstoneItem, entry.get()); }),
      List(Kind::MijiItem, save.mijiItems, [this](const auto& entry) { return MijiRecord(entry.get()); }),
      SettingRecord(save.setting),
      AdDataRecord(save.adData),
  });
  std::get<ClassObject>(graph_->objects()[root]).values = std::move(values);
  return Value::Object(root);
}

SaveGraphBuilder::Values SaveGraphBuilder::RoleValues(const Role& role, size_t more) {
  Values values = graph_->NewValues(17 + more);
  for (int32_t value :
       {role.roleId, role.roleLevel, role.experience, role.liliang, role.tipo, role.shenfa, role.point}) {
    values.push_back(Value::Int32(value));
  }
  for (const auto* piece : {&role.wuqi, &role.fangju, &role.xiezi, &role.shipin1, &role.shipin2})
    values.push_back(EquipRecord(piece->get()));
  for (int32_t manual : {role.miji1, role.miji2, role.miji3, role.miji4, role.miji5})
    values.push_back(Value::Int32(manual));
  return values;
}

SaveGraphBuilder::Value SaveGraphBuilder::RoleRecord(const Role& role) {
  uint32_t classIndex = ClassOf(Kind::Role, save_schema::RoleClass);
  if (const Value* written = Written(&role, classIndex)) return *written;
  return Remember(&role, classIndex, Object(classIndex, RoleValues(role, 0)));
}

SaveGraphBuilder::Value SaveGraphBuilder::PlayerRecord(const Player* player) {
  if (!player) return Value();
  uint32_t classIndex = ClassOf(Kind::Player, save_schema::PlayerClass);
  if (const Value* written = Written(player, classIndex)) return *written;
  Values values = RoleValues(*player, 2);
  values.push_back(Text(player->roleName));
  values.push_back(Value::Int32(player->talentId));
  return Remember(player, classIndex, Object(classIndex, std::move(values)));
}

SaveGraphBuilder::Value SaveGraphBuilder::BuduiRecord(const Budui* budui) {
  if (!budui) return Value();
  uint32_t classIndex = ClassOf(Kind::Budui, save_schema::BuduiClass);
  if (const Value* written = Written(budui, classIndex)) return *written;
  return Remember(budui, classIndex,
                  Object(classIndex, {Value::Int32(budui->roleId), Value::Int32(budui->lv),
                                      Value::Bool(budui->autoZhaomu)}));
}

SaveGraphBuilder::Values SaveGraphBuilder::ItemValues(const Item& item, size_t more) {
  Values values = graph_->NewValues(5 + more);
  values.push_back(Value::Int32(item.itemId));
  values.push_back(Enum(Kind::ItemLevel, item.itemLevel));
  values.push_back(Enum(Kind::ItemType, item.itemType));
  values.push_back(Value::Int32(item.itemCount));
  values.push_back(Value::Bool(item.isLocked));
  return values;
}

SaveGraphBuilder::Value SaveGraphBuilder::ItemRecord(Kind kind, const Item* item) {
  if (!item) return Value();
  uint32_t classIndex = ClassOf(kind, [kind] { return save_schema::ItemClass(NameOf(kind)); });
  if (const Value* written = Written(item, classIndex)) return *written;
  return Remember(item, classIndex, Object(classIndex, ItemValues(*item, 0)));
}

SaveGraphBuilder::Value SaveGraphBuilder::MijiRecord(const MijiItem* item) {
  if (!item) return Value();
  uint32_t classIndex = ClassOf(Kind::MijiItem, save_schema::MijiItemClass);
  if (const Value* written = Written(item, classIndex)) return *written;
  Values values = ItemValues(*item, 1);
  values.push_back(Value::Int32(item->skillId));
  return Remember(item, classIndex, Object(classIndex, std::move(values)));
}

SaveGraphBuilder::Value SaveGraphBuilder::EquipRecord(const EquipItem* item) {
  if (!item) return Value();
  uint32_t classIndex = ClassOf(Kind::EquipItem, save_schema::EquipItemClass);
  if (const Value* written = Written(item, classIndex)) return *written;
  Values values = ItemValues(*item, 10);
  values.push_back(Enum(Kind::EquipType, item->equipType));
  values.push_back(Enum(Kind::AtkType, item->atkType));
  values.push_back(Value::Int32(item->level));
  values.push_back(Value::Int32(item->fixValue));
  values.push_back(Enum(Kind::IdentifyType, item->identifyType));
  values.push_back(
      List(Kind::SlotData, item->slotDatas, [this](const SlotData& slot) { return SlotRecord(slot); }));
  values.push_back(List(Kind::Passive, item->randomPassives,
                        [this](const Passive& passive) { return PassiveRecord(passive); }));
  values.push_back(Value::Int32(item->identifyRoleId));
  values.push_back(PassiveRecord(item->identifyPassive));
  values.push_back(Value::Int32(item->qianghuaLevel));
  return Remember(item, classIndex, Object(classIndex, std::move(values)));
}

SaveGraphBuilder::Value SaveGraphBuilder::SlotRecord(const SlotData& slot) {
  return Object(ClassOf(Kind::SlotData, save_schema::SlotDataClass),
                {Value::Int32(slot.itemId), PassiveRecord(slot.passive)});
}

SaveGraphBuilder::Value SaveGraphBuilder::PassiveRecord(const std::optional<Passive>& passive) {
  if (!passive) return Value();
  return Object(ClassOf(Kind::Passive, save_schema::PassiveClass),
                {Enum(Kind::PassiveType, passive->PassiveType), Value::Int32(passive->Value)});
}

SaveGraphBuilder::Value SaveGraphBuilder::SettingRecord(const Setting& s) {
  return Object(ClassOf(Kind::Setting, save_schema::SettingClass),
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
                    Enum(Kind::EquipWindowSortType, s.equipWindowSortType),
                    Value::Bool(s.hujian),
                });
}

SaveGraphBuilder::Value SaveGraphBuilder::AdDataRecord(const AdData& a) {
  return Object(ClassOf(Kind::AdData, save_schema::AdDataClass),
                {Value::Int32(a.RefreshTime), Value::Int32(a.AdTime1), Value::Int32(a.AdTime2),
                 Value::Int32(a.AdTime3), Value::Int32(a.AdTime4), Value::Bool(a.Libao1)});
}
