#include <gtest/gtest.h>

#include <functional>

#include "platform/NrbfReader.h"
#include "tests/platform/NrbfBytes.h"

namespace platform::nrbf {
namespace {

using nrbf_bytes::Bytes;

// A root object of class "R" whose one Object member holds what `value` writes.
Bytes RootWith(const std::function<void(Bytes&)>& value) {
  Bytes bytes;
  bytes.Header(1).Library(2, "L").ObjectClass(1, "R");
  value(bytes);
  return bytes;
}

Bytes Valid() {
  return RootWith([](Bytes& b) { b.Record(RecordType::MemberReference).I32(3); })
      .IntClass(3, "P")
      .I32(7)
      .End();
}

TEST(NrbfReader, ReadsReferencesToObjectsThatComeLater) {
  ReadResult read = Read(Valid().data);
  ASSERT_TRUE(read.ok()) << read.error;
  const Graph& graph = *read.graph;
  const ClassObject* root = graph.ClassAt(graph.root());
  ASSERT_NE(root, nullptr);
  const ClassObject* later = graph.ClassAt(root->values[0].object());
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(graph.InfoOf(*later).name, "P");
  EXPECT_EQ(later->values[0].AsInt32(), 7);
}

TEST(NrbfReader, RefusesEveryTruncation) {
  std::vector<uint8_t> whole = Valid().data;
  for (size_t length = 0; length < whole.size(); ++length) {
    std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    ReadResult read = Read(part);
    EXPECT_FALSE(read.ok()) << "accepted the first " << length << " bytes";
    EXPECT_FALSE(read.error.empty());
  }
}

struct Damaged {
  const char* what;
  const char* reason;
  Bytes bytes;
};

Bytes Nested(int depth) {
  Bytes bytes;
  bytes.Header(1).Library(2, "L").ObjectClass(1, "R");
  for (int i = 0; i < depth; ++i) bytes.Record(RecordType::ClassWithId).I32(-2 - i).I32(1);
  bytes.Record(RecordType::ObjectNull);
  return bytes.End();
}

std::vector<Damaged> DamagedInputs() {
  auto header = [] { return Bytes().Header(1); };
  return {
      {"nothing", "the file ends inside a record", Bytes()},
      {"no header", "no serialization header", Bytes().Library(2, "L").End()},
      {"an unknown version", "unknown format version",
       Bytes().Record(RecordType::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0).End()},
      {"no end record", "the file ends inside a record",
       RootWith([](Bytes& b) { b.Record(RecordType::ObjectNull); })},
      {"bytes after the end", "bytes follow the end record",
       RootWith([](Bytes& b) { b.Record(RecordType::ObjectNull); }).End().U8(0)},
      {"an unknown record kind", "record kind 99 where an object was expected", header().U8(0x63).End()},
      {"a class without member types", "record kind 3 where an object was expected",
       header().Library(2, "L").Record(RecordType::ClassWithMembers).I32(1).Text("R").I32(0).I32(2).End()},
      {"a method call", "record kind 21 where an object was expected",
       header().Record(RecordType::MethodCall).I32(0).End()},
      {"a library that is not defined", "library 2 is not defined", header().IntClass(1, "R").I32(1).End()},
      {"a library defined twice", "library 2 twice",
       header().Library(2, "L").Library(2, "M").IntClass(1, "R").I32(1).End()},
      {"an object id twice", "object id 1 twice",
       header()
           .Record(RecordType::BinaryObjectString)
           .I32(1)
           .Text("a")
           .Record(RecordType::BinaryObjectString)
           .I32(1)
           .Text("b")
           .End()},
      {"an object id 0", "an object without an id",
       Bytes().Header(0).Record(RecordType::BinaryObjectString).I32(0).Text("a").End()},
      {"class metadata that is not defined", "class metadata 9 is not defined",
       header().Record(RecordType::ClassWithId).I32(1).I32(9).End()},
      {"a dangling reference", "a reference to object 9, which is not there",
       RootWith([](Bytes& b) { b.Record(RecordType::MemberReference).I32(9); }).End()},
      {"a root that is not there", "the root object is not there",
       Bytes().Header(5).Record(RecordType::BinaryObjectString).I32(1).Text("a").End()},
      {"a boolean of 2", "a boolean holds 2",
       header()
           .Library(2, "L")
           .Record(RecordType::ClassWithMembersAndTypes)
           .I32(1)
           .Text("R")
           .I32(1)
           .Text("b")
           .Raw({0, 1})
           .I32(2)
           .U8(2)
           .End()},
      {"a text longer than the file", "a text is longer than the bytes left",
       header().Record(RecordType::BinaryObjectString).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).End()},
      {"a text length past 31 bits", "a text length does not fit 31 bits",
       header().Record(RecordType::BinaryObjectString).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).End()},
      {"a text that is not UTF-8", "a text is not valid UTF-8",
       header().Record(RecordType::BinaryObjectString).I32(1).Text("\xC0\xAF").End()},
      {"a huge array", "an array longer than a saved game holds",
       header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(8).End()},
      {"an array longer than the file", "an array is longer than the bytes left",
       header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(1000).U8(8).I32(1).End()},
      {"a negative array length", "negative array length",
       header().Record(RecordType::ArraySingleObject).I32(1).I32(-1).End()},
      {"nulls that overrun their array", "a run of nulls overruns its array",
       header()
           .Record(RecordType::ArraySingleObject)
           .I32(1)
           .I32(2)
           .Record(RecordType::ObjectNullMultiple256)
           .U8(3)
           .End()},
      {"an empty run of nulls", "an empty run of nulls",
       header()
           .Record(RecordType::ArraySingleObject)
           .I32(1)
           .I32(2)
           .Record(RecordType::ObjectNullMultiple256)
           .U8(0)
           .End()},
      {"a run of nulls as a member", "a run of nulls outside an array",
       RootWith([](Bytes& b) { b.Record(RecordType::ObjectNullMultiple256).U8(2); }).End()},
      {"a rectangular array", "only single-dimension arrays from index 0 are supported",
       header().Record(RecordType::BinaryArray).I32(1).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).I32(0).End()},
      {"an array of rank 2", "only arrays of rank 1 are supported",
       header().Record(RecordType::BinaryArray).I32(1).U8(0).I32(2).I32(1).I32(1).U8(0).U8(8).I32(0).End()},
      {"a decimal", "decimal values are not supported",
       header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(1).U8(5).Text("1.5").End()},
      {"an unknown primitive type", "unknown primitive type 4",
       header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(1).U8(4).U8(0).End()},
      {"a primitive type of no value", "a primitive type that holds no value",
       header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(1).U8(18).End()},
      {"an unknown member type", "unknown member type 9",
       header()
           .Library(2, "L")
           .Record(RecordType::ClassWithMembersAndTypes)
           .I32(1)
           .Text("R")
           .I32(1)
           .Text("m")
           .U8(9)
           .I32(2)
           .End()},
      {"more members than bytes", "more members than bytes left",
       header()
           .Library(2, "L")
           .Record(RecordType::ClassWithMembersAndTypes)
           .I32(1)
           .Text("R")
           .I32(1000000)
           .End()},
      {"a member twice", "member m twice in R",
       header()
           .Library(2, "L")
           .Record(RecordType::ClassWithMembersAndTypes)
           .I32(1)
           .Text("R")
           .I32(2)
           .Text("m")
           .Text("m")
           .Raw({0, 0, 8, 8})
           .I32(2)
           .I32(1)
           .I32(2)
           .End()},
      {"a text where a class belongs", "a value does not fit its declared type",
       header()
           .Library(2, "L")
           .Record(RecordType::ClassWithMembersAndTypes)
           .I32(1)
           .Text("R")
           .I32(1)
           .Text("c")
           .U8(4)
           .Text("P")
           .I32(2)
           .I32(2)
           .Record(RecordType::BinaryObjectString)
           .I32(3)
           .Text("x")
           .End()},
      {"a boxed number where a class belongs", "a value does not fit its declared type",
       header()
           .Library(2, "L")
           .Record(RecordType::ClassWithMembersAndTypes)
           .I32(1)
           .Text("R")
           .I32(1)
           .Text("c")
           .U8(4)
           .Text("P")
           .I32(2)
           .I32(2)
           .Record(RecordType::MemberPrimitiveTyped)
           .U8(8)
           .I32(1)
           .End()},
      {"a reference to a class where a text belongs", "a reference to an object of the wrong kind",
       header()
           .Library(2, "L")
           .Record(RecordType::ClassWithMembersAndTypes)
           .I32(1)
           .Text("R")
           .I32(1)
           .Text("s")
           .U8(1)
           .I32(2)
           .Record(RecordType::MemberReference)
           .I32(1)
           .End()},
      {"records nested past any saved game", "records nest too deeply", Nested(200)},
  };
}

TEST(NrbfReader, RefusesDamagedInput) {
  for (const Damaged& input : DamagedInputs()) {
    ReadResult read = Read(input.bytes.data);
    EXPECT_FALSE(read.ok()) << input.what;
    EXPECT_NE(read.error.find(input.reason), std::string::npos) << input.what << ": " << read.error;
    EXPECT_LE(read.errorOffset, input.bytes.data.size()) << input.what;
  }
}

TEST(NrbfReader, AcceptsNestingWithinItsLimit) {
  EXPECT_TRUE(Read(Nested(20).data).ok());
}

TEST(NrbfReader, BoundsTheValuesOfTheWholeGraph) {
  Bytes bytes;
  bytes.Header(1).Record(RecordType::ArraySingleObject).I32(1).I32(3);
  bytes.Record(RecordType::ObjectNullMultiple256).U8(3);
  bytes.Record(RecordType::ArraySingleObject).I32(2).I32(3);
  bytes.Record(RecordType::ObjectNullMultiple256).U8(3);
  bytes.End();
  EXPECT_TRUE(Read(bytes.data).ok());
  ReadLimits tight;
  tight.maxTotalItems = 5;
  EXPECT_FALSE(Read(bytes.data, tight).ok());
}

}  // namespace
}  // namespace platform::nrbf
