#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/NrbfReader.h"
#include "platform/NrbfWriter.h"
#include "player/SaveCodec.h"
#include "player/SaveManager.h"
#include "player/SaveSchema.h"
#include "tests/platform/FaultyFileCalls.h"
#include "tests/player/SaveSamples.h"

namespace {

using platform::nrbf::ArrayObject;
using platform::nrbf::ClassObject;
using platform::nrbf::Graph;
using platform::nrbf::Value;

std::vector<uint8_t> Encoded(const Save& save) {
  return EncodeSave(save).value_or(std::vector<uint8_t>{});
}

// The saved game's record graph with one change made to it, as the file would hold it.
std::vector<uint8_t> EncodedWith(const std::function<void(Graph&)>& change) {
  platform::nrbf::ReadResult read = platform::nrbf::Read(Encoded(save_samples::RichSave()));
  EXPECT_TRUE(read.ok()) << read.error;
  if (!read.ok()) return {};
  change(*read.graph);
  return platform::nrbf::Write(*read.graph).value_or(std::vector<uint8_t>{});
}

ClassObject& Root(Graph& graph) {
  return std::get<ClassObject>(graph.objects()[graph.root()]);
}

Value& RootMember(Graph& graph, std::string_view name) {
  return Root(graph).values[*graph.InfoOf(Root(graph)).MemberIndex(name)];
}

// The first enumeration value of that class the graph holds.
Value& FirstEnum(Graph& graph, std::string_view name) {
  for (platform::nrbf::Object& object : graph.objects()) {
    auto* record = std::get_if<ClassObject>(&object);
    if (!record) continue;
    for (Value& value : record->values) {
      if (value.kind() == Value::Kind::Boxed && graph.classes()[value.boxedClass()].name == name)
        return value;
    }
  }
  ADD_FAILURE() << "no " << name;
  return RootMember(graph, "jinqian");
}

// The bytes with `from` replaced by `to` at its first place.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, const std::vector<uint8_t>& from,
                             const std::vector<uint8_t>& to) {
  auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  EXPECT_NE(at, bytes.end());
  if (at == bytes.end()) return bytes;
  at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
  bytes.insert(at, to.begin(), to.end());
  return bytes;
}

// The first list's entries array (capacity 8) made to claim two billion entries.
std::vector<uint8_t> WithHugeArrayLength(std::vector<uint8_t> bytes) {
  const uint8_t arrayOfEightInts[] = {0x08, 0, 0, 0, 0x08};
  for (size_t i = 0; i + 10 <= bytes.size(); ++i) {
    if (bytes[i] == 0x0F &&
        std::equal(std::begin(arrayOfEightInts), std::end(arrayOfEightInts), bytes.begin() + i + 5)) {
      bytes[i + 5] = bytes[i + 6] = bytes[i + 7] = 0xFF;
      bytes[i + 8] = 0x7F;
      return bytes;
    }
  }
  ADD_FAILURE() << "no array of eight ints";
  return bytes;
}

struct Damaged {
  const char* what;
  std::vector<uint8_t> bytes;
};

std::vector<Damaged> DamagedFiles() {
  std::vector<uint8_t> good = Encoded(save_samples::RichSave());
  // Header, then the library record, then the class record of the root.
  size_t rootRecord = 17 + 5 + 1 + save_schema::kLibrary.size();
  std::vector<uint8_t> flipped = good;
  flipped[rootRecord] = 0x03;  // a class record without member types
  std::vector<uint8_t> unknownKind = good;
  unknownKind[rootRecord] = 0x2A;
  return {
      {"a flipped record kind", flipped},
      {"an unknown record kind", unknownKind},
      {"a lost end record", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"a dangling reference", Patched(good, {0x09, 0x04, 0, 0, 0}, {0x09, 0x00, 0x00, 0xFF, 0x7F})},
      {"a huge text length",
       Patched(good, {0x06, 0x03, 0, 0, 0, 0x24}, {0x06, 0x03, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
      {"a huge array length", WithHugeArrayLength(good)},
      {"the player is a setting",
       EncodedWith([](Graph& g) { RootMember(g, "player") = RootMember(g, "setting"); })},
      {"a list that is a text",
       EncodedWith([](Graph& g) { RootMember(g, "overLevels") = RootMember(g, "uniqueId"); })},
      {"a hero that is a troop", EncodedWith([](Graph& g) {
         ClassObject& roles = std::get<ClassObject>(g.objects()[RootMember(g, "roles").object()]);
         auto& items = std::get<ArrayObject>(g.objects()[roles.values[0].object()]).items;
         ClassObject& buduis = std::get<ClassObject>(g.objects()[RootMember(g, "buduis").object()]);
         items[0] = std::get<ArrayObject>(g.objects()[buduis.values[0].object()]).items[0];
       })},
      {"a formation of four", EncodedWith([](Graph& g) {
         std::get<ArrayObject>(g.objects()[RootMember(g, "battleRoleIds").object()]).items.pop_back();
       })},
      {"a formation of six", EncodedWith([](Graph& g) {
         std::get<ArrayObject>(g.objects()[RootMember(g, "battleRoleIds").object()])
             .items.push_back(Value::Int32(1));
       })},
      {"no player", EncodedWith([](Graph& g) { RootMember(g, "player") = Value(); })},
      {"no settings", EncodedWith([](Graph& g) { RootMember(g, "setting") = Value(); })},
      {"no list of messages", EncodedWith([](Graph& g) { RootMember(g, "messages") = Value(); })},
      {"a list longer than its entries", EncodedWith([](Graph& g) {
         std::get<ClassObject>(g.objects()[RootMember(g, "overLevels").object()]).values[1] = Value::Int32(9);
       })},
      {"a list of negative size", EncodedWith([](Graph& g) {
         std::get<ClassObject>(g.objects()[RootMember(g, "overLevels").object()]).values[1] =
             Value::Int32(-1);
       })},
      {"a root of another class",
       EncodedWith([](Graph& g) { g.SetRoot(RootMember(g, "setting").object()); })},
  };
}

TEST(SaveDamage, EveryTruncationIsRefused) {
  std::vector<uint8_t> whole = Encoded(save_samples::RichSave());
  ASSERT_TRUE(DecodeSave(whole).save);
  for (size_t length = 0; length < whole.size(); ++length) {
    SaveDecode decoded = DecodeSave(std::span(whole).first(length));
    EXPECT_FALSE(decoded.save) << "accepted the first " << length << " bytes";
    EXPECT_FALSE(decoded.error.empty());
  }
}

TEST(SaveDamage, DamagedContentIsRefused) {
  for (const Damaged& file : DamagedFiles()) {
    ASSERT_FALSE(file.bytes.empty()) << file.what;
    SaveDecode decoded = DecodeSave(file.bytes);
    EXPECT_FALSE(decoded.save) << file.what;
    EXPECT_FALSE(decoded.error.empty()) << file.what;
  }
}

// Values outside an enumeration's members are what the tables may hold; the file keeps the integer.
TEST(SaveDamage, AnEnumerationValueOutsideItsMembersIsNoDamage) {
  std::vector<uint8_t> bytes = EncodedWith([](Graph& g) {
    Value& quality = FirstEnum(g, "ItemLevel");
    quality = Value::Boxed(quality.boxedClass(), platform::nrbf::PrimitiveType::Int32, 9);
    Value& kind = FirstEnum(g, "PassiveType");
    kind = Value::Boxed(kind.boxedClass(), platform::nrbf::PrimitiveType::Int32, 119);
  });
  SaveDecode decoded = DecodeSave(bytes);
  ASSERT_TRUE(decoded.save) << decoded.error;
  // The first of each in the file: the player's weapon and its inscription.
  const EquipItem& weapon = *decoded.save->player->wuqi;
  EXPECT_EQ(static_cast<int32_t>(weapon.itemLevel), 9);
  EXPECT_EQ(static_cast<int32_t>(weapon.identifyPassive->PassiveType), 119);
}

class SaveDamageOnDisk : public ::testing::Test {
 protected:
  SaveDamageOnDisk() : manager(platform::DataFolder(scratch.path())) {}

  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(scratch.path() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> Get(const std::string& name) {
    std::ifstream in(scratch.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  ScratchFolder scratch;
  SaveManager manager;
};

// A damaged file is reported unreadable (never a missing one, so no new game replaces it),
// and loading leaves it exactly as it was.
TEST_F(SaveDamageOnDisk, ADamagedFileIsUnreadableAndUntouched) {
  std::vector<Damaged> files = DamagedFiles();
  std::vector<uint8_t> small = Encoded(*manager.CreateNewSave());
  for (size_t length = 0; length < small.size(); length += 7) {
    files.push_back(
        {"a truncated new game",
         std::vector<uint8_t>(small.begin(), small.begin() + static_cast<std::ptrdiff_t>(length))});
  }
  for (const Damaged& file : files) {
    Put("Data.sys", file.bytes);
    LoadResult loaded = manager.Load();
    EXPECT_EQ(loaded.status, LoadStatus::Unreadable) << file.what;
    EXPECT_EQ(loaded.save, nullptr) << file.what;
    EXPECT_FALSE(loaded.error.empty()) << file.what;
    EXPECT_TRUE(manager.HasSave()) << file.what;
    EXPECT_EQ(Get("Data.sys"), file.bytes) << file.what;
  }
}

TEST_F(SaveDamageOnDisk, ADamagedFileGivesWayToItsBackup) {
  Save backup = save_samples::RichSave();
  backup.jinqian = 4321;
  for (const Damaged& file : DamagedFiles()) {
    Put("Data.sys", file.bytes);
    Put("Data.sys.bak", Encoded(backup));
    LoadResult loaded = manager.Load();
    ASSERT_EQ(loaded.status, LoadStatus::RestoredFromBackup) << file.what;
    EXPECT_EQ(loaded.save->jinqian, 4321) << file.what;
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "Data.sys")) << file.what << ": set aside";
  }
}

}  // namespace
