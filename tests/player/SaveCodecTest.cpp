#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/Log.h"
#include "platform/NrbfReader.h"
#include "platform/NrbfWriter.h"
#include "player/SaveCodec.h"
#include "player/SaveManager.h"
#include "player/SaveSchema.h"
#include "tests/player/SaveExpect.h"
#include "tests/player/SaveSamples.h"

namespace {

using platform::nrbf::ArrayKind;
using platform::nrbf::ArrayObject;
using platform::nrbf::BinaryType;
using platform::nrbf::ClassInfo;
using platform::nrbf::ClassObject;
using platform::nrbf::Graph;
using platform::nrbf::MemberType;
using platform::nrbf::PrimitiveType;
using platform::nrbf::Value;

Save RoundTrip(const Save& save) {
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = EncodeSave(save, &error);
  EXPECT_TRUE(bytes) << error;
  if (!bytes) return {};
  SaveDecode decoded = DecodeSave(*bytes);
  EXPECT_TRUE(decoded.save) << decoded.error;
  return decoded.save ? *decoded.save : Save{};
}

TEST(SaveCodec, ARichGameRoundTripsFieldByField) {
  Save original = save_samples::RichSave();
  save_expect::SameSave(RoundTrip(original), original);
}

TEST(SaveCodec, EmptyTextsEmptySlotsAndEmptySocketsRoundTrip) {
  Save original = save_samples::RichSave();
  original.uniqueId.clear();
  original.player->roleName.clear();
  original.player->wuqi = nullptr;
  original.roles[0]->shipin2 = nullptr;
  original.equipItems[0]->slotDatas = {SlotData{}, SlotData{}};
  original.equipItems[0]->randomPassives.clear();
  original.equipItems[0]->identifyPassive.reset();
  original.overLevels.clear();
  original.buduis.clear();
  Save read = RoundTrip(original);
  save_expect::SameSave(read, original);
  EXPECT_EQ(read.player->wuqi, nullptr);
  EXPECT_EQ(read.equipItems[0]->slotDatas[1], SlotData{});
}

TEST(SaveCodec, ANewGameRoundTrips) {
  SaveManager manager;
  std::unique_ptr<Save> created = manager.CreateNewSave();
  save_expect::SameSave(RoundTrip(*created), *created);
}

// The running game refers to its entries by identity; one held in two places is one record in
// the file, linked from both, and one object again once read.
TEST(SaveCodec, AnEntryHeldInTwoPlacesStaysOneEntry) {
  Save original = save_samples::RichSave();
  original.equipItems.push_back(original.player->wuqi);
  original.buduis.push_back(original.buduis.front());
  original.roles.push_back(original.roles.front());
  original.propItems.push_back(original.propItems.front());
  original.gemstoneItems.push_back(original.gemstoneItems.front());
  original.mijiItems.push_back(original.mijiItems.front());

  platform::nrbf::ReadResult written = platform::nrbf::Read(*EncodeSave(original));
  ASSERT_TRUE(written.ok()) << written.error;
  std::map<std::string, int> records;
  for (const platform::nrbf::Object& object : written.graph->objects()) {
    if (const auto* record = std::get_if<ClassObject>(&object))
      ++records[written.graph->InfoOf(*record).name];
  }
  EXPECT_EQ(records["EquipItem"], 17) << "five worn by the player, ten by two heroes, two in the bag";
  EXPECT_EQ(records["Budui"], 2);
  EXPECT_EQ(records["Role"], 3);
  EXPECT_EQ(records["PropItem"], 2);
  EXPECT_EQ(records["GemstoneItem"], 1);
  EXPECT_EQ(records["MijiItem"], 1);

  Save read = RoundTrip(original);
  save_expect::SameSave(read, original);
  ASSERT_EQ(read.equipItems.size(), 3u);
  EXPECT_EQ(read.equipItems.back(), read.player->wuqi);
  EXPECT_NE(read.equipItems.front(), read.player->wuqi);
  EXPECT_EQ(read.buduis.back(), read.buduis.front());
  EXPECT_EQ(read.roles.back(), read.roles.front());
  EXPECT_EQ(read.propItems.back(), read.propItems.front());
  EXPECT_EQ(read.gemstoneItems.back(), read.gemstoneItems.front());
  EXPECT_EQ(read.mijiItems.back(), read.mijiItems.front());
  read.player->wuqi->qianghuaLevel = 11;
  EXPECT_EQ(read.equipItems.back()->qianghuaLevel, 11);
}

// The layout the runtime's own serializer gives these classes.
class SaveFileShape : public ::testing::Test {
 protected:
  SaveFileShape() : graph(ReadRichSave()) {}

  static Graph ReadRichSave() {
    platform::nrbf::ReadResult read = platform::nrbf::Read(*EncodeSave(save_samples::RichSave()));
    EXPECT_TRUE(read.ok()) << read.error;
    return read.ok() ? std::move(*read.graph) : Graph();
  }

  const ClassObject& Root() const { return *graph.ClassAt(graph.root()); }
  const Value& Member(const ClassObject& object, std::string_view name) const {
    return object.values[*graph.InfoOf(object).MemberIndex(name)];
  }
  const ClassObject& Linked(const Value& value) const { return *graph.ClassAt(value.object()); }

  Graph graph;
};

TEST_F(SaveFileShape, TheRootIsTheSaveWithItsFieldsInOrder) {
  const ClassInfo& info = graph.InfoOf(Root());
  EXPECT_EQ(info.name, "Save");
  EXPECT_EQ(info.library, save_schema::kLibrary);
  ASSERT_EQ(info.memberNames.size(), 30u);
  EXPECT_EQ(info.memberNames.front(), "uniqueId");
  EXPECT_EQ(info.memberNames[10], "battleRoleIds");
  EXPECT_EQ(info.memberNames.back(), "adData");
  EXPECT_EQ(info.memberTypes[1], MemberType::Primitive(PrimitiveType::Int32));
  EXPECT_EQ(info.memberTypes[2], MemberType::Primitive(PrimitiveType::Boolean));
  EXPECT_EQ(info.memberTypes[20], MemberType::Class("Player", std::string(save_schema::kLibrary)));
}

TEST_F(SaveFileShape, IntListsAreGenericListsOverPrimitiveArrays) {
  const ClassObject& list = Linked(Member(Root(), "overLevels"));
  const ClassInfo& info = graph.InfoOf(list);
  EXPECT_EQ(info.name,
            "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
            "PublicKeyToken=b77a5c561934e089]]");
  EXPECT_TRUE(info.IsSystem());
  EXPECT_EQ(info.memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
  const ArrayObject* items = graph.ArrayAt(Member(list, "_items").object());
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->kind, ArrayKind::SinglePrimitive);
  ASSERT_EQ(items->items.size(), 8u) << "five entries in a list grown to eight";
  EXPECT_EQ(items->items[4].AsInt32(), 4);
  EXPECT_EQ(items->items[5].AsInt32(), 0);
  EXPECT_EQ(Member(list, "_size").AsInt32(), 5);
}

TEST_F(SaveFileShape, RecordListsHoldBinaryArraysOfTheirClass) {
  const ClassObject& list = Linked(Member(Root(), "buduis"));
  EXPECT_EQ(graph.InfoOf(list).memberTypes[0].className, "Budui[]");
  const ArrayObject* items = graph.ArrayAt(Member(list, "_items").object());
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->kind, ArrayKind::Binary);
  ASSERT_NE(graph.ElementTypeOf(*items), nullptr);
  EXPECT_EQ(graph.ElementTypeOf(*items)->binaryType, BinaryType::Class);
  EXPECT_EQ(graph.ElementTypeOf(*items)->className, "Budui");
  ASSERT_EQ(items->items.size(), 4u);
  EXPECT_EQ(graph.InfoOf(Linked(items->items[1])).name, "Budui");
  EXPECT_TRUE(items->items[2].IsNull());
}

TEST_F(SaveFileShape, TheFormationIsAnArrayOfFiveInts) {
  const ArrayObject* formation = graph.ArrayAt(Member(Root(), "battleRoleIds").object());
  ASSERT_NE(formation, nullptr);
  EXPECT_EQ(formation->kind, ArrayKind::SinglePrimitive);
  EXPECT_EQ(formation->items.size(), 5u);
}

TEST_F(SaveFileShape, ThePlayerCarriesTheRoleMembersFirst) {
  const ClassInfo& info = graph.InfoOf(Linked(Member(Root(), "player")));
  ASSERT_EQ(info.memberNames.size(), 19u);
  EXPECT_EQ(info.memberNames.front(), "roleId");
  EXPECT_EQ(info.memberNames[16], "miji5");
  EXPECT_EQ(info.memberNames[17], "roleName");
  EXPECT_EQ(info.memberNames[18], "talentId");
}

// Written inline wherever they stand, as value types are; the reader keeps each in its value.
TEST_F(SaveFileShape, EnumerationsAreValueTypesHoldingTheirValue) {
  const ClassObject& weapon = Linked(Member(Linked(Member(Root(), "player")), "wuqi"));
  const Value& quality = Member(weapon, "itemLevel");
  ASSERT_EQ(quality.kind(), Value::Kind::Boxed);
  const ClassInfo& info = graph.classes()[quality.boxedClass()];
  EXPECT_EQ(info.name, "ItemLevel");
  EXPECT_EQ(info.memberNames, std::vector<std::string>{"value__"});
  EXPECT_EQ(quality.primitiveType(), PrimitiveType::Int32);
  EXPECT_EQ(quality.bits(), static_cast<uint64_t>(ItemLevel::高级));
}

TEST(SaveCodec, EmptyListsShareOneEmptyArray) {
  SaveManager manager;
  platform::nrbf::ReadResult read = platform::nrbf::Read(*EncodeSave(*manager.CreateNewSave()));
  ASSERT_TRUE(read.ok());
  const Graph& graph = *read.graph;
  const ClassObject& root = *graph.ClassAt(graph.root());
  std::vector<platform::nrbf::ObjectIndex> arrays;
  for (const char* name : {"overLevels", "overJianghus", "messages", "redMessages"}) {
    const ClassObject& list = *graph.ClassAt(root.values[*graph.InfoOf(root).MemberIndex(name)].object());
    arrays.push_back(list.values[0].object());
    EXPECT_TRUE(graph.ArrayAt(arrays.back())->items.empty());
  }
  EXPECT_EQ(std::count(arrays.begin(), arrays.end(), arrays.front()), 4);
}

// The graph of a game with one class's members rewritten, values following their members.
std::vector<uint8_t> EncodedWithClass(const Save& save, std::string_view className,
                                      const std::function<std::vector<size_t>(ClassInfo&)>& rewrite) {
  platform::nrbf::ReadResult read = platform::nrbf::Read(*EncodeSave(save));
  const Graph& built = *read.graph;
  Graph graph;
  std::vector<std::vector<size_t>> order(built.classes().size());
  for (size_t i = 0; i < built.classes().size(); ++i) {
    ClassInfo info = built.classes()[i];
    if (info.name == className) order[i] = rewrite(info);
    graph.AddClass(std::move(info));
  }
  for (const MemberType& type : built.types()) graph.TypeIndex(type);
  for (platform::nrbf::Object object : built.objects()) {
    if (auto* record = std::get_if<ClassObject>(&object); record && !order[record->classIndex].empty()) {
      platform::nrbf::Values values;
      for (size_t from : order[record->classIndex])
        values.push_back(from < record->values.size() ? record->values[from] : Value::Int32(0));
      record->values = std::move(values);
    }
    graph.Add(std::move(object));
  }
  graph.SetRoot(built.root());
  return *platform::nrbf::Write(graph);
}

TEST(SaveCodec, ReadsMembersByNameWhateverTheirOrder) {
  Save original = save_samples::RichSave();
  // The player's own members first and the base class's named "Role+...", as some writers do.
  std::vector<uint8_t> bytes = EncodedWithClass(original, "Player", [](ClassInfo& info) {
    std::vector<size_t> order;
    std::vector<std::string> names;
    std::vector<MemberType> types;
    for (size_t i = info.memberNames.size(); i-- > 0;) {
      order.push_back(i);
      names.push_back(i < 17 ? "Role+" + info.memberNames[i] : info.memberNames[i]);
      types.push_back(info.memberTypes[i]);
    }
    info.memberNames = names;
    info.memberTypes = types;
    return order;
  });
  SaveDecode decoded = DecodeSave(bytes);
  ASSERT_TRUE(decoded.save) << decoded.error;
  save_expect::SameSave(*decoded.save, original);
}

TEST(SaveCodec, IgnoresMembersItDoesNotKnow) {
  Save original = save_samples::RichSave();
  std::vector<uint8_t> bytes = EncodedWithClass(original, "Setting", [](ClassInfo& info) {
    std::vector<size_t> order(info.memberNames.size() + 1);
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    info.memberNames.push_back("addedLater");
    info.memberTypes.push_back(MemberType::Primitive(PrimitiveType::Int32));
    return order;
  });
  SaveDecode decoded = DecodeSave(bytes);
  ASSERT_TRUE(decoded.save) << decoded.error;
  save_expect::SameSave(*decoded.save, original);
}

TEST(SaveCodec, RefusesAFileMissingAMember) {
  std::vector<uint8_t> bytes = EncodedWithClass(save_samples::RichSave(), "Budui", [](ClassInfo& info) {
    info.memberNames.pop_back();
    info.memberTypes.pop_back();
    return std::vector<size_t>{0, 1};
  });
  SaveDecode decoded = DecodeSave(bytes);
  EXPECT_FALSE(decoded.save);
  EXPECT_NE(decoded.error.find("autoZhaomu"), std::string::npos) << decoded.error;
}

TEST(SaveCodec, DropsEmptyEntriesWithALogLine) {
  Save original = save_samples::RichSave();
  original.roles.insert(original.roles.begin() + 1, nullptr);
  std::vector<std::string> logged;
  engine::LogSink previous =
      engine::SetLogSink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  Save read = RoundTrip(original);
  engine::SetLogSink(previous);
  ASSERT_EQ(read.roles.size(), 3u);
  EXPECT_EQ(read.roles[1]->roleId, 13);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("roles"), std::string::npos) << logged[0];
}

}  // namespace
