#include "player/SaveFileWriter.h"

#include <type_traits>
#include <utility>

#include "player/SaveSchema.h"

namespace {

using platform::nrbf::ClassInfo;
using platform::nrbf::MemberType;
using platform::nrbf::PrimitiveType;
using Class = SaveFileWriter::Class;
constexpr size_t kClasses = SaveFileWriter::kClasses;

size_t Index(Class of) {
  return static_cast<size_t>(of);
}

// The capacity a list reaches when filled one entry at a time.
size_t GrownCapacity(size_t size) {
  if (size == 0) return 0;
  size_t capacity = 4;
  while (capacity < size) capacity *= 2;
  return capacity;
}

constexpr std::pair<Class, const char*> kEnumerations[] = {
    {Class::ItemLevel, "ItemLevel"},
    {Class::ItemType, "ItemType"},
    {Class::EquipType, "EquipType"},
    {Class::AtkType, "AtkType"},
    {Class::IdentifyType, "IdentifyType"},
    {Class::PassiveType, "PassiveType"},
    {Class::EquipWindowSortType, "EquipWindowSortType"},
};

// The metadata of every class a saved game is made of, laid out once for the whole run.
struct Schema {
  std::array<ClassInfo, kClasses> records;
  std::array<ClassInfo, kClasses> lists;    // by element class
  std::array<MemberType, kClasses> arrays;  // the element type of a list's entries array, by element class
};

const Schema& TheSchema() {
  static const Schema schema = [] {
    Schema s;
    s.records[Index(Class::Save)] = save_schema::SaveClass();
    s.records[Index(Class::Role)] = save_schema::RoleClass();
    s.records[Index(Class::Player)] = save_schema::PlayerClass();
    s.records[Index(Class::Budui)] = save_schema::BuduiClass();
    s.records[Index(Class::PropItem)] = save_schema::ItemClass("PropItem");
    s.records[Index(Class::GemstoneItem)] = save_schema::ItemClass("GemstoneItem");
    s.records[Index(Class::MijiItem)] = save_schema::MijiItemClass();
    s.records[Index(Class::EquipItem)] = save_schema::EquipItemClass();
    s.records[Index(Class::SlotData)] = save_schema::SlotDataClass();
    s.records[Index(Class::Passive)] = save_schema::PassiveClass();
    s.records[Index(Class::Setting)] = save_schema::SettingClass();
    s.records[Index(Class::AdData)] = save_schema::AdDataClass();
    for (const auto& [enumeration, name] : kEnumerations)
      s.records[Index(enumeration)] = save_schema::EnumClass(name);
    for (Class element : {Class::Budui, Class::Role, Class::EquipItem, Class::PropItem, Class::GemstoneItem,
                          Class::MijiItem, Class::SlotData, Class::Passive}) {
      const std::string& name = s.records[Index(element)].name;
      s.lists[Index(element)] = save_schema::ListClass(name);
      s.arrays[Index(element)] = MemberType::Class(name, std::string(save_schema::kLibrary));
    }
    s.lists[Index(Class::Int32)] = save_schema::IntListClass();
    s.arrays[Index(Class::Int32)] = MemberType::Primitive(PrimitiveType::Int32);
    return s;
  }();
  return schema;
}

bool IsNullEntry(const SlotData&) {
  return false;
}
bool IsNullEntry(const Passive&) {
  return false;
}
template <class T>
bool IsNullEntry(const std::shared_ptr<T>& entry) {
  return !entry;
}

}  // namespace

std::optional<std::vector<uint8_t>> SaveFileWriter::Write(const Save& save, std::string* error) {
  // Some 500 bytes for each piece of equipment, a few dozen for every other entry.
  size_t pieces = save.equipItems.size() + 5 * (save.roles.size() + 1);
  size_t stacks =
      save.propItems.size() + save.gemstoneItems.size() + save.mijiItems.size() + save.buduis.size();
  out_.emplace(2 * kClasses, 8192 + 512 * pieces + 64 * stacks + 4 * save.overLevels.size());
  queue_.clear();
  queue_.reserve(64 + 16 * pieces + 2 * stacks);
  entries_.clear();
  entries_.reserve(2 * pieces + save.roles.size() + stacks + 1);
  emptyArrays_.fill(0);
  int32_t root = out_->NewId();
  out_->Header(root);
  Start(Class::Save, root);
  WriteSave(save);
  for (size_t next = 0; next < queue_.size() && !out_->failed(); ++next) {
    // Writing a job queues more, which may move the queue.
    Job job = queue_[next];
    WriteJob(job);
  }
  out_->End();
  std::optional<std::vector<uint8_t>> bytes = out_->Finish(error);
  out_.reset();
  return bytes;
}

void SaveFileWriter::Start(Class of, int32_t id) {
  out_->ClassStart(static_cast<uint32_t>(of), TheSchema().records[Index(of)], id);
}

template <class E>
void SaveFileWriter::Enum(Class of, E value) {
  // A value type: written where it stands, with an id of its own below zero.
  Start(of, -out_->NewId());
  out_->Int32(static_cast<int32_t>(value));
}

void SaveFileWriter::Text(const std::string& text) {
  out_->String(out_->NewId(), text);
}

void SaveFileWriter::LinkNew(Shape shape, Class of, const void* what) {
  int32_t id = out_->NewId();
  queue_.push_back({shape, of, what, id});
  out_->Reference(id);
}

void SaveFileWriter::LinkEntry(Class of, const void* entry) {
  if (!entry) return out_->Null();
  auto [at, added] = entries_.try_emplace(EntryKey{entry, of}, 0);
  if (added) {
    at->second = out_->NewId();
    queue_.push_back({Shape::Record, of, entry, at->second});
  }
  out_->Reference(at->second);
}

template <class T>
void SaveFileWriter::LinkList(Class element, const std::vector<T>& entries) {
  LinkNew(Shape::List, element, &entries);
}

void SaveFileWriter::WriteSave(const Save& save) {
  Text(save.uniqueId);
  out_->Int32(save.jinqian);
  out_->Bool(save.isJiasu);
  out_->Int32(save.level);
  LinkList(Class::Int32, save.overLevels);
  LinkList(Class::Int32, save.overJianghus);
  LinkList(Class::Int32, save.unlockDuihuanIds);
  LinkList(Class::Int32, save.unlockBuildIds);
  LinkList(Class::Budui, save.buduis);
  LinkList(Class::Int32, save.builtIds);
  LinkNew(Shape::Formation, Class::Int32, &save.battleRoleIds);
  LinkList(Class::Int32, save.buduiRoleIds);
  for (int32_t level :
       {save.importantHp, save.importantDef, save.importantXunlianLevel, save.importantBuduiCount,
        save.importantBuduiAtk, save.importantBuduiHp, save.importantBuduiDef, save.importantBuduiAtkSpeed}) {
    out_->Int32(level);
  }
  LinkEntry(Class::Player, save.player.get());
  LinkList(Class::Role, save.roles);
  LinkList(Class::Int32, save.messages);
  LinkList(Class::Int32, save.redMessages);
  LinkList(Class::EquipItem, save.equipItems);
  LinkList(Class::PropItem, save.propItems);
  LinkList(Class::GemstoneItem, save.gemstoneItems);
  LinkList(Class::MijiItem, save.mijiItems);
  LinkNew(Shape::Record, Class::Setting, &save.setting);
  LinkNew(Shape::Record, Class::AdData, &save.adData);
}

void SaveFileWriter::WriteJob(const Job& job) {
  switch (job.shape) {
    case Shape::Formation: {
      const auto& formation = *static_cast<const std::array<int32_t, 5>*>(job.what);
      out_->PrimitiveArrayStart(job.id, PrimitiveType::Int32, formation.size());
      for (int32_t roleId : formation) out_->Int32(roleId);
      return;
    }
    case Shape::List:
    case Shape::Array:
      break;
    case Shape::Record:
      Start(job.of, job.id);
      switch (job.of) {
        case Class::Role:
          return WriteRole(*static_cast<const Role*>(job.what));
        case Class::Player: {
          const auto& player = *static_cast<const Player*>(job.what);
          WriteRole(player);
          Text(player.roleName);
          return out_->Int32(player.talentId);
        }
        case Class::Budui: {
          const auto& budui = *static_cast<const Budui*>(job.what);
          out_->Int32(budui.roleId);
          out_->Int32(budui.lv);
          return out_->Bool(budui.autoZhaomu);
        }
        case Class::PropItem:
        case Class::GemstoneItem:
          return WriteItem(*static_cast<const Item*>(job.what));
        case Class::MijiItem: {
          const auto& manual = *static_cast<const MijiItem*>(job.what);
          WriteItem(manual);
          return out_->Int32(manual.skillId);
        }
        case Class::EquipItem:
          return WriteEquip(*static_cast<const EquipItem*>(job.what));
        case Class::SlotData: {
          const auto& slot = *static_cast<const SlotData*>(job.what);
          out_->Int32(slot.itemId);
          return slot.passive ? LinkNew(Shape::Record, Class::Passive, &*slot.passive) : out_->Null();
        }
        case Class::Passive: {
          const auto& passive = *static_cast<const Passive*>(job.what);
          Enum(Class::PassiveType, passive.PassiveType);
          return out_->Int32(passive.Value);
        }
        case Class::Setting:
          return WriteSetting(*static_cast<const Setting*>(job.what));
        case Class::AdData:
          return WriteAdData(*static_cast<const AdData*>(job.what));
        default:
          return out_->Fail("no record of this class is ever linked");
      }
  }
  bool list = job.shape == Shape::List;
  switch (job.of) {
    case Class::Int32: {
      const auto& values = *static_cast<const std::vector<int32_t>*>(job.what);
      return list ? WriteList(job.of, values, job.id) : WriteIntArray(values, job.id);
    }
    case Class::Budui: {
      const auto& entries = *static_cast<const std::vector<std::shared_ptr<Budui>>*>(job.what);
      return list ? WriteList(job.of, entries, job.id) : WriteArray(job.of, entries, job.id);
    }
    case Class::Role: {
      const auto& entries = *static_cast<const std::vector<std::shared_ptr<Role>>*>(job.what);
      return list ? WriteList(job.of, entries, job.id) : WriteArray(job.of, entries, job.id);
    }
    case Class::EquipItem: {
      const auto& entries = *static_cast<const std::vector<std::shared_ptr<EquipItem>>*>(job.what);
      return list ? WriteList(job.of, entries, job.id) : WriteArray(job.of, entries, job.id);
    }
    case Class::PropItem: {
      const auto& entries = *static_cast<const std::vector<std::shared_ptr<PropItem>>*>(job.what);
      return list ? WriteList(job.of, entries, job.id) : WriteArray(job.of, entries, job.id);
    }
    case Class::GemstoneItem: {
      const auto& entries = *static_cast<const std::vector<std::shared_ptr<GemstoneItem>>*>(job.what);
      return list ? WriteList(job.of, entries, job.id) : WriteArray(job.of, entries, job.id);
    }
    case Class::MijiItem: {
      const auto& entries = *static_cast<const std::vector<std::shared_ptr<MijiItem>>*>(job.what);
      return list ? WriteList(job.of, entries, job.id) : WriteArray(job.of, entries, job.id);
    }
    case Class::SlotData: {
      const auto& entries = *static_cast<const std::vector<SlotData>*>(job.what);
      return list ? WriteList(job.of, entries, job.id) : WriteArray(job.of, entries, job.id);
    }
    case Class::Passive: {
      const auto& entries = *static_cast<const std::vector<Passive>*>(job.what);
      return list ? WriteList(job.of, entries, job.id) : WriteArray(job.of, entries, job.id);
    }
    default:
      return out_->Fail("no list holds entries of this class");
  }
}

void SaveFileWriter::WriteRole(const Role& role) {
  for (int32_t value :
       {role.roleId, role.roleLevel, role.experience, role.liliang, role.tipo, role.shenfa, role.point})
    out_->Int32(value);
  for (const auto* piece : {&role.wuqi, &role.fangju, &role.xiezi, &role.shipin1, &role.shipin2})
    LinkEntry(Class::EquipItem, piece->get());
  for (int32_t manual : {role.miji1, role.miji2, role.miji3, role.miji4, role.miji5}) out_->Int32(manual);
}

void SaveFileWriter::WriteItem(const Item& item) {
  out_->Int32(item.itemId);
  Enum(Class::ItemLevel, item.itemLevel);
  Enum(Class::ItemType, item.itemType);
  out_->Int32(item.itemCount);
  out_->Bool(item.isLocked);
}

void SaveFileWriter::WriteEquip(const EquipItem& item) {
  WriteItem(item);
  Enum(Class::EquipType, item.equipType);
  Enum(Class::AtkType, item.atkType);
  out_->Int32(item.level);
  out_->Int32(item.fixValue);
  Enum(Class::IdentifyType, item.identifyType);
  LinkList(Class::SlotData, item.slotDatas);
  LinkList(Class::Passive, item.randomPassives);
  out_->Int32(item.identifyRoleId);
  if (item.identifyPassive) {
    LinkNew(Shape::Record, Class::Passive, &*item.identifyPassive);
  } else {
    out_->Null();
  }
  out_->Int32(item.qianghuaLevel);
}

void SaveFileWriter::WriteSetting(const Setting& s) {
  for (bool flag :
       {s.cancelTrueBattle, s.autoLevelUp,    s.showHp,          s.showSkill,      s.showDamage,
        s.autoZhaomu,       s.sellAllProp,    s.sellAllGemstone, s.sellAllMiji,    s.sellAllEquip,
        s.sellAllLevel0,    s.sellAllLevel1,  s.sellAllLevel2,   s.sellAllLevel3,  s.sellAllLevel4,
        s.sellAllLevel5,    s.autoSellLevel0, s.autoSellLevel1,  s.autoSellLevel2, s.autoSellLevel3,
        s.autoSellLevel4,   s.autoSellLevel5}) {
    out_->Bool(flag);
  }
  Enum(Class::EquipWindowSortType, s.equipWindowSortType);
  out_->Bool(s.hujian);
}

void SaveFileWriter::WriteAdData(const AdData& a) {
  for (int32_t value : {a.RefreshTime, a.AdTime1, a.AdTime2, a.AdTime3, a.AdTime4}) out_->Int32(value);
  out_->Bool(a.Libao1);
}

template <class T>
void SaveFileWriter::WriteList(Class element, const std::vector<T>& entries, int32_t id) {
  out_->ClassStart(static_cast<uint32_t>(kClasses + Index(element)), TheSchema().lists[Index(element)], id);
  if (!entries.empty()) {
    LinkNew(Shape::Array, element, &entries);
  } else if (int32_t shared = emptyArrays_[Index(element)]; shared != 0) {
    out_->Reference(shared);
  } else {
    // The runtime gives every empty list of an element type one shared empty array.
    emptyArrays_[Index(element)] = out_->NewId();
    queue_.push_back({Shape::Array, element, &entries, emptyArrays_[Index(element)]});
    out_->Reference(emptyArrays_[Index(element)]);
  }
  int32_t size = static_cast<int32_t>(entries.size());
  out_->Int32(size);  // _size
  out_->Int32(size);  // _version
}

void SaveFileWriter::WriteIntArray(const std::vector<int32_t>& values, int32_t id) {
  size_t capacity = GrownCapacity(values.size());
  out_->PrimitiveArrayStart(id, PrimitiveType::Int32, capacity);
  for (int32_t value : values) out_->Int32(value);
  for (size_t i = values.size(); i < capacity; ++i) out_->Int32(0);
}

template <class T>
void SaveFileWriter::WriteArray(Class element, const std::vector<T>& entries, int32_t id) {
  size_t capacity = GrownCapacity(entries.size());
  out_->BinaryArrayStart(id, TheSchema().arrays[Index(element)], capacity);
  size_t nulls = 0;
  for (const T& entry : entries) {
    if (IsNullEntry(entry)) {
      ++nulls;
      continue;
    }
    out_->Nulls(nulls);
    nulls = 0;
    LinkElement(element, entry);
  }
  out_->Nulls(nulls + capacity - entries.size());
}

template <class T>
void SaveFileWriter::LinkElement(Class element, const T& entry) {
  if constexpr (std::is_same_v<T, SlotData> || std::is_same_v<T, Passive>) {
    LinkNew(Shape::Record, element, &entry);
  } else {
    LinkEntry(element, entry.get());
  }
}
