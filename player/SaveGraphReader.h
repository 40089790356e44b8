#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/NrbfGraph.h"
#include "player/Save.h"

// Maps a record graph read from a file back to a saved game, member by member and by name.
// The graph comes from outside: every member must be there with its type, the formation must
// have its five slots. An enumeration keeps the integer it holds, member or not, as the writer
// writes whatever the game holds. Empty entries in a list
// are dropped with a log line. An entry linked from several places is read once and shared, as
// it was when written. The work is bounded by the graph's size even when objects are shared many
// times over.
class SaveGraphReader {
 public:
  explicit SaveGraphReader(const platform::nrbf::Graph& graph);

  // Null when the graph is not a saved game; error() says why.
  std::unique_ptr<Save> Read();
  const std::string& error() const { return error_; }

 private:
  using ClassObject = platform::nrbf::ClassObject;
  using Value = platform::nrbf::Value;

  bool Fail(std::string message);
  bool Spend(size_t units);
  // The class object a value links to; null (and a failure) when it is not one of that class.
  const ClassObject* Record(const Value& value, std::string_view className);
  const Value* Member(const ClassObject& object, std::string_view name);
  bool Int(const ClassObject& object, std::string_view name, int32_t& out);
  bool Bool(const ClassObject& object, std::string_view name, bool& out);
  bool Text(const ClassObject& object, std::string_view name, std::string& out);
  template <class E>
  bool Enum(const ClassObject& object, std::string_view name, std::string_view enumClass, E& out);
  // The int a boxed enumeration of that class holds; false for any other value.
  bool Boxed(const Value& value, std::string_view enumClass, int32_t& out) const;
  bool IntList(const ClassObject& object, std::string_view name, std::vector<int32_t>& out);
  bool Formation(const ClassObject& object, std::array<int32_t, 5>& out);
  // The array and size of a list member.
  bool ListOf(const ClassObject& object, std::string_view name, const platform::nrbf::ArrayObject*& items,
              size_t& size);
  // Each entry of a list member that is a record of that class, in order; null entries are left out.
  template <class F>
  bool RecordList(const ClassObject& object, std::string_view name, std::string_view className, F&& read);
  // The entry a record stands for: read the first time, the same object every later time.
  template <class T, class U>
  bool Entry(const ClassObject& record, std::shared_ptr<T>& out,
             bool (SaveGraphReader::*read)(const ClassObject&, U&));

  bool ReadSave(const ClassObject& object, Save& save);
  bool ReadRole(const ClassObject& object, Role& role);
  bool ReadGear(const ClassObject& object, std::string_view name, std::shared_ptr<EquipItem>& out);
  bool ReadPlayer(const ClassObject& object, Player& player);
  bool ReadBudui(const ClassObject& object, Budui& budui);
  bool ReadItem(const ClassObject& object, Item& item);
  bool ReadMiji(const ClassObject& object, MijiItem& item);
  bool ReadEquip(const ClassObject& object, EquipItem& item);
  bool ReadSlot(const ClassObject& object, SlotData& slot);
  bool ReadPassive(const ClassObject& object, Passive& passive);
  bool ReadOptionalPassive(const ClassObject& object, std::string_view name, std::optional<Passive>& out);
  bool ReadSetting(const ClassObject& object, Setting& setting);
  bool ReadAdData(const ClassObject& object, AdData& adData);

  const platform::nrbf::Graph& graph_;
  // Members are mostly asked for in the order they are stored: after the last member read of
  // an object, the next one is tried first. A few objects are read at once (nested records).
  struct LastMember {
    const ClassObject* object = nullptr;
    size_t index = 0;
  };
  std::array<LastMember, 4> lastMembers_{};
  // Entries read so far, by their record; a record's class decides the entry's type.
  std::unordered_map<const ClassObject*, std::shared_ptr<void>> entries_;
  std::string error_;
  size_t budget_ = 0;
};
