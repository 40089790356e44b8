#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/NrbfRecordWriter.h"
#include "player/Save.h"

// Writes a saved game straight to the bytes of its file: the record graph the runtime's serializer
// lays out for these classes, each object as the walk reaches it, so that no graph is built first.
// The walk is the format's: the root's members first, each object it links to queued and written
// in the order the links were met; texts and enumerations inline where they stand; an entry held in
// two places written once and linked from both; every empty list of one element type sharing one
// empty array.
class SaveFileWriter {
 public:
  std::optional<std::vector<uint8_t>> Write(const Save& save, std::string* error);

  // The classes of a saved game, numbered for the record writer.
  enum class Class : uint8_t {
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
    Int32,  // the element of the int lists; its list class is the int list
    Count,
  };
  static constexpr size_t kClasses = static_cast<size_t>(Class::Count);

 private:
  // An object linked from a record already written, waiting for its turn.
  enum class Shape : uint8_t { Record, List, Array, Formation };
  struct Job {
    Shape shape;
    Class of;          // the record's class; the element class of a list or array
    const void* what;  // the record, or the vector a list or array holds
    int32_t id;
  };

  void WriteJob(const Job& job);
  void WriteSave(const Save& save);
  void WriteRole(const Role& role);
  void WriteItem(const Item& item);
  void WriteEquip(const EquipItem& item);
  void WriteSetting(const Setting& setting);
  void WriteAdData(const AdData& adData);

  void Start(Class of, int32_t id);
  template <class E>
  void Enum(Class of, E value);
  void Text(const std::string& text);
  // A link to a record that is never shared: always a new object.
  void LinkNew(Shape shape, Class of, const void* what);
  // A link to an entry of the game, which may be held in several places: one object for all.
  void LinkEntry(Class of, const void* entry);
  template <class T>
  void LinkList(Class element, const std::vector<T>& entries);
  void WriteIntList(const std::vector<int32_t>& values, int32_t id);
  void WriteIntArray(const std::vector<int32_t>& values, int32_t id);
  template <class T>
  void WriteList(Class element, const std::vector<T>& entries, int32_t id);
  template <class T>
  void WriteArray(Class element, const std::vector<T>& entries, int32_t id);
  template <class T>
  void LinkElement(Class element, const T& entry);

  struct EntryKey {
    const void* entry;
    Class of;
    bool operator==(const EntryKey&) const = default;
  };
  struct EntryHash {
    size_t operator()(const EntryKey& key) const {
      return std::hash<const void*>()(key.entry) ^ static_cast<size_t>(key.of);
    }
  };

  std::optional<platform::nrbf::RecordWriter> out_;
  std::vector<Job> queue_;
  std::unordered_map<EntryKey, int32_t, EntryHash> entries_;
  // The one empty array of each element type, once it has an id.
  std::array<int32_t, kClasses> emptyArrays_{};
};
