#include <gtest/gtest.h>

#include "platform/NrbfReader.h"
#include "platform/NrbfWriter.h"
#include "tests/platform/NrbfBytes.h"

namespace platform::nrbf {
namespace {

using nrbf_bytes::Bytes;

ClassInfo Info(std::string name, std::string library,
               std::vector<std::pair<std::string, MemberType>> members) {
  ClassInfo info{std::move(name), std::move(library), {}, {}};
  for (auto& [member, type] : members) {
    info.memberNames.push_back(member);
    info.memberTypes.push_back(type);
  }
  return info;
}

std::vector<uint8_t> Written(const Graph& graph) {
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = Write(graph, &error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or(std::vector<uint8_t>{});
}

TEST(NrbfWriter, LaysOutAClassAsTheFormatDefines) {
  Graph graph;
  uint32_t a = graph.AddClass(Info("A", "L", {{"x", MemberType::Primitive(PrimitiveType::Int32)}}));
  graph.SetRoot(graph.Add(ClassObject{a, {Value::Int32(5)}, false}));
  Bytes expected;
  expected.Header(1).Library(2, "L").IntClass(1, "A").I32(5).End();
  EXPECT_EQ(Written(graph), expected.data);
}

TEST(NrbfWriter, TextLengthsUseSevenBitGroups) {
  Graph graph;
  uint32_t a = graph.AddClass(Info("A", "L", {{"s", MemberType::String()}}));
  std::string text(200, 'z');
  graph.SetRoot(graph.Add(ClassObject{a, {Value::Object(graph.AddString(text))}, false}));
  std::vector<uint8_t> bytes = Written(graph);
  // The string record: kind 6, id 3, then 200 as 0xC8 0x01.
  std::vector<uint8_t> record = {6, 3, 0, 0, 0, 0xC8, 0x01, 'z'};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), record.begin(), record.end()), bytes.end());
}

// The second object of a class carries only a link to the first one's metadata, references
// are written once and linked, value types go inline under negative ids, and runs of nulls
// fold into one record.
TEST(NrbfWriter, SharesMetadataAndObjectsAndFoldsNulls) {
  Graph graph;
  uint32_t point = graph.AddClass(Info("P", "L", {{"x", MemberType::Primitive(PrimitiveType::Int32)}}));
  uint32_t holder = graph.AddClass(Info("H", "L",
                                        {{"a", MemberType::Class("P", "L")},
                                         {"b", MemberType::Class("P", "L")},
                                         {"c", MemberType::Class("P", "L")},
                                         {"list", MemberType::ObjectArray()}}));
  ObjectIndex root = graph.Add(ClassObject{holder, {}, false});
  ObjectIndex shared = graph.Add(ClassObject{point, {Value::Int32(1)}, false});
  ObjectIndex inlined = graph.Add(ClassObject{point, {Value::Int32(2)}, true});
  std::vector<Value> items(300);
  items[0] = Value::Object(shared);
  items[3] = Value::Int32(9);
  ObjectIndex array = graph.Add(ArrayObject{ArrayKind::SingleObject, graph.TypeIndex(MemberType::Object()),
                                            Values(items.begin(), items.end())});
  std::get<ClassObject>(graph.objects()[root]).values = {Value::Object(shared), Value::Object(inlined),
                                                         Value::Object(shared), Value::Object(array)};
  graph.SetRoot(root);

  Bytes expected;
  expected.Header(1).Library(2, "L");
  expected.Record(RecordType::ClassWithMembersAndTypes).I32(1).Text("H").I32(4);
  expected.Text("a").Text("b").Text("c").Text("list").Raw({4, 4, 4, 5});
  expected.Text("P").I32(2).Text("P").I32(2).Text("P").I32(2).I32(2);
  expected.Record(RecordType::MemberReference).I32(3);             // a, queued as 3
  expected.IntClass(-4, "P").I32(2);                               // b, inline
  expected.Record(RecordType::MemberReference).I32(3);             // c, the same object as a
  expected.Record(RecordType::MemberReference).I32(5);             // list, queued as 5
  expected.Record(RecordType::ClassWithId).I32(3).I32(-4).I32(1);  // the shared P
  expected.Record(RecordType::ArraySingleObject).I32(5).I32(300);  // the list
  expected.Record(RecordType::MemberReference).I32(3);             // [0]
  expected.Record(RecordType::ObjectNullMultiple256).U8(2);        // [1], [2]
  expected.Record(RecordType::MemberPrimitiveTyped).U8(8).I32(9);  // [3], a boxed int
  expected.Record(RecordType::ObjectNullMultiple).I32(296);        // [4] ... [299]
  expected.End();
  EXPECT_EQ(Written(graph), expected.data);
}

TEST(NrbfWriter, RefusesAValueThatDoesNotFitItsMember) {
  Graph graph;
  uint32_t a = graph.AddClass(Info("A", "L", {{"x", MemberType::Primitive(PrimitiveType::Int32)}}));
  graph.SetRoot(graph.Add(ClassObject{a, {Value::Bool(true)}, false}));
  std::string error;
  EXPECT_FALSE(Write(graph, &error));
  EXPECT_FALSE(error.empty());
}

TEST(NrbfGraph, RoundTripsEveryKindOfValue) {
  Graph graph;
  uint32_t all = graph.AddClass(Info("Everything", "Game, Version=1",
                                     {
                                         {"b", MemberType::Primitive(PrimitiveType::Boolean)},
                                         {"u8", MemberType::Primitive(PrimitiveType::Byte)},
                                         {"c", MemberType::Primitive(PrimitiveType::Char)},
                                         {"d", MemberType::Primitive(PrimitiveType::Double)},
                                         {"i16", MemberType::Primitive(PrimitiveType::Int16)},
                                         {"i64", MemberType::Primitive(PrimitiveType::Int64)},
                                         {"f", MemberType::Primitive(PrimitiveType::Single)},
                                         {"t", MemberType::Primitive(PrimitiveType::DateTime)},
                                         {"text", MemberType::String()},
                                         {"same", MemberType::String()},
                                         {"none", MemberType::String()},
                                         {"ints", MemberType::PrimitiveArray(PrimitiveType::Int32)},
                                         {"names", MemberType::StringArray()},
                                         {"things", MemberType::SystemClass("System.Thing[]")},
                                     }));
  uint32_t thing =
      graph.AddClass(Info("System.Thing", "", {{"v", MemberType::Primitive(PrimitiveType::UInt64)}}));
  ObjectIndex root = graph.Add(ClassObject{all, {}, false});
  ObjectIndex text = graph.AddString("江湖 \xF0\x9F\x97\xA1");
  ObjectIndex ints =
      graph.Add(ArrayObject{ArrayKind::SinglePrimitive,
                            graph.TypeIndex(MemberType::Primitive(PrimitiveType::Int32)),
                            {Value::Int32(INT32_MIN), Value::Int32(0), Value::Int32(INT32_MAX)}});
  ObjectIndex names = graph.Add(ArrayObject{ArrayKind::SingleString,
                                            graph.TypeIndex(MemberType::String()),
                                            {Value::Object(graph.AddString("")), Value(), Value()}});
  ObjectIndex first = graph.Add(ClassObject{thing, {Value::Primitive(PrimitiveType::UInt64, ~0ull)}, false});
  ObjectIndex things = graph.Add(ArrayObject{ArrayKind::Binary,
                                             graph.TypeIndex(MemberType::SystemClass("System.Thing")),
                                             {Value::Object(first), Value()}});
  std::get<ClassObject>(graph.objects()[root]).values = {
      Value::Bool(true),
      Value::Primitive(PrimitiveType::Byte, 255),
      Value::Primitive(PrimitiveType::Char, 0x6C5F),
      Value::Primitive(PrimitiveType::Double, 0x400921FB54442D18ull),
      Value::Primitive(PrimitiveType::Int16, 0x8000),
      Value::Primitive(PrimitiveType::Int64, 0x8000000000000001ull),
      Value::Primitive(PrimitiveType::Single, 0x3F800000),
      Value::Primitive(PrimitiveType::DateTime, 0x48D3C7A1B2C3D4E5ull),
      Value::Object(text),
      Value::Object(text),
      Value(),
      Value::Object(ints),
      Value::Object(names),
      Value::Object(things),
  };
  graph.SetRoot(root);

  ReadResult read = Read(Written(graph));
  ASSERT_TRUE(read.ok()) << read.error << " at " << read.errorOffset;
  const Graph& back = *read.graph;
  const ClassObject* object = back.ClassAt(back.root());
  ASSERT_NE(object, nullptr);
  const ClassInfo& info = back.InfoOf(*object);
  EXPECT_EQ(info.name, "Everything");
  EXPECT_EQ(info.library, "Game, Version=1");
  EXPECT_EQ(info.memberNames, graph.classes()[all].memberNames);
  EXPECT_EQ(info.memberTypes, graph.classes()[all].memberTypes);
  const auto& original = std::get<ClassObject>(graph.objects()[root]).values;
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(object->values[i], original[i]) << info.memberNames[i];
  ASSERT_NE(back.StringAt(object->values[8].object()), nullptr);
  EXPECT_EQ(back.StringAt(object->values[8].object())->text, "江湖 \xF0\x9F\x97\xA1");
  EXPECT_EQ(object->values[9].object(), object->values[8].object()) << "one string, linked twice";
  EXPECT_TRUE(object->values[10].IsNull());
  const ArrayObject* intArray = back.ArrayAt(object->values[11].object());
  ASSERT_NE(intArray, nullptr);
  EXPECT_EQ(std::vector<Value>(intArray->items.begin(), intArray->items.end()),
            (std::vector<Value>{Value::Int32(INT32_MIN), Value::Int32(0), Value::Int32(INT32_MAX)}));
  const ArrayObject* nameArray = back.ArrayAt(object->values[12].object());
  ASSERT_NE(nameArray, nullptr);
  ASSERT_EQ(nameArray->items.size(), 3u);
  EXPECT_EQ(back.StringAt(nameArray->items[0].object())->text, "");
  EXPECT_TRUE(nameArray->items[2].IsNull());
  const ArrayObject* thingArray = back.ArrayAt(object->values[13].object());
  ASSERT_NE(thingArray, nullptr);
  EXPECT_EQ(thingArray->kind, ArrayKind::Binary);
  const ClassObject* firstThing = back.ClassAt(thingArray->items[0].object());
  ASSERT_NE(firstThing, nullptr);
  EXPECT_TRUE(back.InfoOf(*firstThing).IsSystem());
  EXPECT_EQ(firstThing->values[0].bits(), ~0ull);
}

TEST(NrbfGraph, FindsBaseClassMembersByPlainName) {
  ClassInfo info{"Player", "L", {"roleName", "Role+roleId"}, {MemberType::String(), MemberType::Object()}};
  EXPECT_EQ(info.MemberIndex("roleId"), 1u);
  EXPECT_EQ(info.MemberIndex("roleName"), 0u);
  EXPECT_FALSE(info.MemberIndex("leId"));
}

}  // namespace
}  // namespace platform::nrbf
