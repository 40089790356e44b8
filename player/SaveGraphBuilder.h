#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>

#include "platform/NrbfGraph.h"
#include "player/Save.h"

// Lays a saved game out as the record graph the file holds.
class SaveGraphBuilder {
 public:
  platform::nrbf::Graph Build(const Save& save);

 private:
  using Value = platform::nrbf::Value;
  using Values = platform::nrbf::Values;

  // The classes a saved game is made of; each is laid out once per graph, looked up by its slot.
  enum class Kind : uint8_t {
    Save,
    Role,
    Player,
    Budui,
    PropItem,
    GemstoneItem,
    MijiItem,
    EquipItem,
    SlotData,
    Passive,
    Setting,
    AdData,
    ItemLevel,
    ItemType,
    EquipType,
    AtkType,
    IdentifyType,
    PassiveType,
    EquipWindowSortType,
    Int32,  // the element of the int lists
    Count,
  };
  static constexpr uint32_t kNone = UINT32_MAX;
  static const char* NameOf(Kind kind);

  template <class Make>
  uint32_t ClassOf(Kind kind, Make&& make);
  uint32_t ListClassOf(Kind element);
  // The element type of the arrays of that element's lists.
  uint32_t ArrayType(Kind element);
  Value Object(uint32_t classIndex, Values values);
  Value Object(uint32_t classIndex, std::initializer_list<Value> values);
  Value Text(const std::string& text);
  template <class E>
  Value Enum(Kind kind, E value);
  Value IntList(const std::vector<int32_t>& values);
  template <class T, class F>
  Value List(Kind element, const std::vector<T>& entries, F&& write);
  Value ItemArray(Kind element, Values items);
  // The record already made for this entry as that class; null the first time.
  const Value* Written(const void* entry, uint32_t classIndex) const;
  Value Remember(const void* entry, uint32_t classIndex, Value record);

  Value SaveRecord(const Save& save);
  // The members of the base record, with room for `more` of the derived one.
  Values RoleValues(const Role& role, size_t more);
  Value RoleRecord(const Role& role);
  Value PlayerRecord(const Player* player);
  Value BuduiRecord(const Budui* budui);
  Values ItemValues(const Item& item, size_t more);
  Value ItemRecord(Kind kind, const Item* item);
  Value MijiRecord(const MijiItem* item);
  Value EquipRecord(const EquipItem* item);
  Value SlotRecord(const SlotData& slot);
  Value PassiveRecord(const std::optional<Passive>& passive);
  Value SettingRecord(const Setting& setting);
  Value AdDataRecord(const AdData& adData);

  static constexpr size_t kKinds = static_cast<size_t>(Kind::Count);

  platform::nrbf::Graph* graph_ = nullptr;  // the graph being built
  std::array<uint32_t, kKinds> classes_{};
  std::array<uint32_t, kKinds> listClasses_{};
  std::array<uint32_t, kKinds> arrayTypes_{};
  // The runtime gives every empty list one shared empty array per element type.
  std::array<platform::nrbf::ObjectIndex, kKinds> emptyArrays_{};
  // The running game refers to its entries by identity: one held in two places is one record,
  // linked from both, as the format does for every shared object.
  struct EntryKey {
    const void* entry;
    uint32_t classIndex;
    bool operator==(const EntryKey&) const = default;
  };
  struct EntryHash {
    size_t operator()(const EntryKey& key) const {
      return std::hash<const void*>()(key.entry) ^ (static_cast<size_t>(key.classIndex) << 1);
    }
  };
  std::unordered_map<EntryKey, Value, EntryHash> entries_;
};
