#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/NrbfGraph.h"
#include "player/Save.h"

// Lays a saved game out as the record graph the file holds.
class SaveGraphBuilder {
 public:
  platform::nrbf::Graph Build(const Save& save);

 private:
  using Value = platform::nrbf::Value;

  template <class Make>
  uint32_t ClassOf(const std::string& name, Make&& make);
  Value Object(uint32_t classIndex, std::vector<Value> values);
  Value Text(const std::string& text);
  template <class E>
  Value Enum(const char* name, E value);
  Value IntList(const std::vector<int32_t>& values);
  template <class T, class F>
  Value List(const char* elementClass, const std::vector<T>& entries, F&& write);
  Value ItemArray(const char* elementClass, std::vector<Value> items);
  // The record already made for this entry as that class; null the first time.
  const Value* Written(const void* entry, uint32_t classIndex) const;
  Value Remember(const void* entry, uint32_t classIndex, Value record);

  Value SaveRecord(const Save& save);
  std::vector<Value> RoleValues(const Role& role);
  Value RoleRecord(const Role& role);
  Value PlayerRecord(const Player* player);
  Value BuduiRecord(const Budui* budui);
  std::vector<Value> ItemValues(const Item& item);
  Value ItemRecord(const char* className, const Item* item);
  Value MijiRecord(const MijiItem* item);
  Value EquipRecord(const EquipItem* item);
  Value SlotRecord(const SlotData& slot);
  Value PassiveRecord(const std::optional<Passive>& passive);
  Value SettingRecord(const Setting& setting);
  Value AdDataRecord(const AdData& adData);

  platform::nrbf::Graph graph_;
  std::unordered_map<std::string, uint32_t> classes_;
  // The runtime gives every empty list one shared empty array per element type.
  std::unordered_map<std::string, platform::nrbf::ObjectIndex> emptyArrays_;
  // The running game refers to its entries by identity: one held in two places is one record,
  // linked from both, as the format does for every shared object.
  std::map<std::pair<const void*, uint32_t>, Value> entries_;
};
