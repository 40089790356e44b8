/*
 * Turns the bytes of a BinaryFormatter record stream into a Graph, in one forward pass and a
 * linking step. The parser reads the header and then top-level records up to the end record;
 * members and elements can hold further records, so nesting in the file becomes recursion here.
 * References are queued while reading and linked only at the end, because one may name an object
 * that comes later. The steps share one cursor and one error: the first failure records its
 * message and offset, and false is passed up until the read stops.
 */
#include "platform/NrbfReader.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/Utf8.h"

namespace platform::nrbf {
namespace {

// Taken from the record kind for a record standing in a slot, and from the stored object for the
// target of a reference.
enum class Shape { String, Class, Array };

// Asked at two moments: by Nested before a record in a slot is read, and by Resolve for the target
// of a reference, whose shape may be unknown until the whole file is read.
bool Accepts(BinaryType declared, Shape shape) {
  switch (declared) {
    case BinaryType::Object:
      return true;
    case BinaryType::String:
      return shape == Shape::String;
    case BinaryType::SystemClass:
    case BinaryType::Class:
      // Arrays of a class are declared as the class "Name[]".
      return shape != Shape::String;
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray:
      return shape == Shape::Array;
    // A primitive slot holds bare bytes with no record in front, so neither a nested record nor a
    // reference can fill it.
    case BinaryType::Primitive:
      return false;
  }
  return false;
}

Shape ShapeOf(const Object& object) {
  if (std::holds_alternative<StringObject>(object)) return Shape::String;
  if (std::holds_alternative<ClassObject>(object)) return Shape::Class;
  return Shape::Array;
}

// Judges the numbering alone, before the cast to PrimitiveType: 0, 4 and 19 fail, 1 and 18 pass.
// ValuePrimitiveType then refuses the kinds that are numbered but hold no value.
bool IsKnownPrimitive(uint8_t code) {
  return code >= 1 && code <= 18 && code != 4;
}

// What object ids stand for. Writers number objects up from 1 (and value types down from -1), so
// ids within a bound go in flat tables, found by one load; any other id a file may hold goes to a map.
class IdTable {
 public:
  // Marks a free cell in the flat tables and is also the answer for an unknown id, so it must not
  // be stored as a value: the cell would still look free.
  static constexpr uint32_t kAbsent = UINT32_MAX;

  explicit IdTable(size_t flatIds) : flatIds_(flatIds) {}

  // False when the id is taken.
  bool Insert(int32_t id, uint32_t value) {
    // With flatIds_ at 100, id 7 goes to up_[7], id -7 to down_[7] and id 101 to the map.
    size_t at = Magnitude(id);
    if (at > flatIds_) return others_.emplace(id, value).second;
    std::vector<uint32_t>& flat = id >= 0 ? up_ : down_;
    // At least doubles, so ids counting up do not resize the table each time: with 8 cells, id 8
    // gives max(9, 16) = 16. The new cells start out free.
    if (at >= flat.size()) flat.resize(std::max(at + 1, 2 * flat.size()), kAbsent);
    if (flat[at] != kAbsent) return false;
    flat[at] = value;
    return true;
  }

  uint32_t Find(int32_t id) const {
    size_t at = Magnitude(id);
    if (at > flatIds_) {
      auto found = others_.find(id);
      return found == others_.end() ? kAbsent : found->second;
    }
    const std::vector<uint32_t>& flat = id >= 0 ? up_ : down_;
    // The tables grow only on insertion, so an id past the end was never inserted.
    return at < flat.size() ? flat[at] : kAbsent;
  }

 private:
  // Widened first, because the magnitude of the lowest int32_t, 2147483648, does not fit in 32
  // bits.
  static size_t Magnitude(int32_t id) { return static_cast<size_t>(std::abs(static_cast<int64_t>(id))); }

  size_t flatIds_;
  std::vector<uint32_t> up_;
  std::vector<uint32_t> down_;
  std::unordered_map<int32_t, uint32_t> others_;
};

// Good for a single run, since Run moves the graph out. It keeps a view of the bytes, not a copy,
// so they must outlive it.
class Parser {
 public:
  // A file of 1,200 bytes asks for an arena of 8,400 bytes, flat tables for ids up to 1,200 either
  // way, and room for 100 objects and 37 fixups. The caps take over for large files.
  Parser(std::span<const uint8_t> bytes, const ReadLimits& limits)
      : bytes_(bytes),
        limits_(limits),
        // Objects and their values take some seven times the bytes they are read from.
        graph_(std::min<size_t>(7 * bytes.size(), kMostArenaBytes)),
        // Every object takes some bytes, so no file of ours numbers past its own size.
        ids_(std::min<size_t>(bytes.size(), kMostFlatIds)),
        metadata_(std::min<size_t>(bytes.size(), kMostFlatIds)) {
    // Saved games hold about one object per dozen bytes; guessing saves the regrowing.
    graph_.objects().reserve(bytes.size() / 12);
    fixups_.reserve(bytes.size() / 32);
  }

  // The order matters: Resolve needs the ids of the whole file, and Root needs the same table.
  // After a failure the half-built graph stays behind in the parser and the result carries only
  // the error.
  ReadResult Run() {
    ReadResult result;
    int32_t rootId = 0;
    if (Header(rootId) && TopLevel() && Resolve() && Root(rootId)) {
      result.graph.emplace(std::move(graph_));
    } else {
      result.error = error_;
      result.errorOffset = errorOffset_;
    }
    return result;
  }

 private:
  // What a slot needs of its declared type.
  struct SlotType {
    BinaryType binaryType;
    // Read only when binaryType is Primitive; for other slots the record found there tells what it
    // holds.
    PrimitiveType primitiveType;
  };

  // A reference waiting for its target. The owner is kept as an index, since the object list can
  // move as it grows, and the declared type is kept because the target's shape can be checked only
  // in Resolve.
  struct Fixup {
    ObjectIndex owner;
    uint32_t position;
    int32_t id;
    BinaryType declared;
  };

  // --- cursor ---

  size_t Left() const { return bytes_.size() - pos_; }

  // Keeps the first message, so a later one cannot hide the cause. Returns false to let callers
  // write "condition || Fail(...)". The offset is wherever the cursor stands, which is why some
  // callers step back to the start of the record first.
  bool Fail(std::string message) {
    if (error_.empty()) {
      error_ = std::move(message);
      errorOffset_ = pos_;
    }
    return false;
  }

  // Compares with what is left rather than adding to pos_, so a huge count cannot overflow the
  // sum.
  bool Need(size_t count) { return count <= Left() || Fail("the file ends inside a record"); }

  bool U8(uint8_t& value) {
    if (!Need(1)) return false;
    value = bytes_[pos_++];
    return true;
  }

  // Lowest byte first: 2C 01 gives 0x2C + (0x01 << 8) = 300. The size must be at most 8, or the
  // shift would exceed the width of the result.
  bool Unsigned(size_t size, uint64_t& value) {
    if (!Need(size)) return false;
    value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += size;
    return true;
  }

  bool I32(int32_t& value) {
    uint64_t bits = 0;
    if (!Unsigned(4, bits)) return false;
    // Goes through uint32_t so that the bits are taken as they are: FF FF FF FF becomes -1.
    value = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return true;
  }

  // Refusing negatives here lets callers cast the count to size_t without it turning into a huge
  // number.
  bool Count(int32_t& value, const char* what) {
    if (!I32(value)) return false;
    return value >= 0 || Fail(std::string("negative ") + what);
  }

  // A length-prefixed UTF-8 text.
  bool Text(std::string& text) {
    uint32_t length = 0;
    // Each byte gives seven bits, lowest group first, and its top bit says that another follows:
    // AC 02 is 0x2C + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
      uint8_t byte = 0;
      if (!U8(byte)) return false;
      // Four bytes have given 28 bits, so the fifth may add only three. The test also refuses a
      // fifth byte with its top bit set, which ends the loop after five bytes at most.
      if (shift == 28 && byte > 0x07) return Fail("a text length does not fit 31 bits");
      length |= static_cast<uint32_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    if (length > Left()) return Fail("a text is longer than the bytes left");
    text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return engine::IsValidUtf8(text) || Fail("a text is not valid UTF-8");
  }

  // Callers charge values before making room for them, so a few bytes claiming a large count
  // cannot cause a large allocation. The subtraction cannot wrap, as spent_ stays within the
  // limit: with 2,097,150 of 2,097,152 spent, 2 more pass and 3 fail.
  bool Spend(size_t items) {
    if (items > limits_.maxTotalItems - spent_)
      return Fail("the graph holds more values than a saved game can");
    spent_ += items;
    return true;
  }

  // --- records ---

  bool Header(int32_t& rootId) {
    uint8_t kind = 0;
    int32_t headerId = 0, major = 0, minor = 0;
    if (!U8(kind)) return false;
    if (kind != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      return Fail("no serialization header");
    // The header id is read only to move the cursor past it; nothing else uses it.
    if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    return (major == 1 && minor == 0) || Fail("unknown format version");
  }

  // Ends well only at the end record; running out of bytes before it is a failure.
  bool TopLevel() {
    for (;;) {
      uint8_t kind = 0;
      if (!U8(kind)) return false;
      switch (static_cast<RecordType>(kind)) {
        case RecordType::MessageEnd:
          return Left() == 0 || Fail("bytes follow the end record");
        case RecordType::BinaryLibrary:
          if (!Library()) return false;
          break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
          // Not used further: a top-level object is reached through its id, by a reference or as
          // the root.
          ObjectIndex index = 0;
          if (!ObjectRecord(static_cast<RecordType>(kind), 0, index)) return false;
          break;
        }
        default:
          // Back onto the kind byte, so that the error offset points at the record itself.
          --pos_;
          return Fail("record kind " + std::to_string(kind) + " where an object was expected");
      }
    }
  }

  // Library ids have a map of their own, so one may equal an object id without a clash.
  bool Library() {
    int32_t id = 0;
    std::string name;
    if (!I32(id) || !Text(name)) return false;
    if (!libraries_.emplace(id, std::move(name)).second)
      return Fail("library " + std::to_string(id) + " twice");
    return true;
  }

  // Negative ids pass, as value types carry them; only 0 and repeats are refused.
  bool RegisterId(int32_t id, ObjectIndex index) {
    if (id == 0) return Fail("an object without an id");
    if (!ids_.Insert(id, index)) return Fail("object id " + std::to_string(id) + " twice");
    return true;
  }

  // The default branch relies on callers having sorted out the kinds already: what reaches it is
  // one of the four array records.
  bool ObjectRecord(RecordType kind, size_t depth, ObjectIndex& index) {
    switch (kind) {
      case RecordType::BinaryObjectString:
        return StringRecord(index);
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return ClassRecord(kind, depth, index);
      default:
        return ArrayRecord(kind, depth, index);
    }
  }

  bool StringRecord(ObjectIndex& index) {
    int32_t id = 0;
    std::string text;
    if (!I32(id) || !Text(text)) return false;
    index = graph_.AddString(std::move(text));
    return RegisterId(id, index);
  }

  // Serves top-level records, which become objects even when they are value types of one member.
  // Class records in slots go through InlineClassRecord instead.
  bool ClassRecord(RecordType kind, size_t depth, ObjectIndex& index) {
    int32_t id = 0;
    uint32_t classIndex = 0;
    return ClassHeader(kind, id, classIndex) && ClassObjectRecord(id, classIndex, depth, index);
  }

  // A class record where a member or an element stands. A value type of one primitive member
  // (an enumeration) becomes a boxed value: nothing can link to it, so it needs no object.
  bool InlineClassRecord(RecordType kind, size_t depth, Value& value) {
    int32_t id = 0;
    uint32_t classIndex = 0;
    if (!ClassHeader(kind, id, classIndex)) return false;
    // Used only up to the boxed case: ClassObjectRecord below can read new classes, and a growing
    // slotTypes_ would leave this reference dangling.
    const std::vector<SlotType>& members = slotTypes_[classIndex];
    if (id < 0 && members.size() == 1 && members[0].binaryType == BinaryType::Primitive) {
      Value member;
      // Charged as one value, the same as ClassMembers would charge for a class of one member.
      if (!Spend(1) || !Primitive(members[0].primitiveType, member)) return false;
      value = Value::Boxed(classIndex, member.primitiveType(), member.bits());
      return true;
    }
    ObjectIndex index = 0;
    if (!ClassObjectRecord(id, classIndex, depth, index)) return false;
    value = Value::Object(index);
    return true;
  }

  // The id and the class of a class record; the metadata read when the record carries it.
  bool ClassHeader(RecordType kind, int32_t& id, uint32_t& classIndex) {
    if (!I32(id)) return false;
    if (kind == RecordType::ClassWithId) {
      int32_t metadataId = 0;
      if (!I32(metadataId)) return false;
      // The metadata id is the object id of the earlier record that spelled the class out, so that
      // record has to come first in the file.
      classIndex = metadata_.Find(metadataId);
      if (classIndex == IdTable::kAbsent)
        return Fail("class metadata " + std::to_string(metadataId) + " is not defined");
      return true;
    }
    ClassInfo info;
    if (!ClassMetadata(kind == RecordType::ClassWithMembersAndTypes, info)) return false;
    // Gains its entry together with the graph's class list, so one index serves both. The types
    // must be copied before info is moved into the graph.
    std::vector<SlotType>& types = slotTypes_.emplace_back();
    for (const MemberType& type : info.memberTypes) types.push_back({type.binaryType, type.primitiveType});
    classIndex = graph_.AddClass(std::move(info));
    return metadata_.Insert(id, classIndex) || Fail("class metadata " + std::to_string(id) + " twice");
  }

  bool ClassObjectRecord(int32_t id, uint32_t classIndex, size_t depth, ObjectIndex& index) {
    // Added with no values yet, because references among its members need its index as their
    // owner. ClassMembers fills the values in afterwards. A negative id marks a value type.
    index = graph_.Add(ClassObject{classIndex, graph_.NewValues(), id < 0});
    if (!RegisterId(id, index)) return false;
    return ClassMembers(index, classIndex, depth);
  }

  bool ClassMetadata(bool withLibrary, ClassInfo& info) {
    int32_t count = 0;
    if (!Text(info.name) || !Count(count, "member count")) return false;
    // Every member takes at least a name byte and a type byte.
    if (static_cast<size_t>(count) > Left() / 2) return Fail("more members than bytes left");
    std::unordered_set<std::string> seen;
    // The count was checked first: with 19 bytes left, at most 9 members get this far.
    info.memberNames.resize(count);
    for (std::string& name : info.memberNames) {
      if (!Text(name)) return false;
      if (!seen.insert(name).second) return Fail("member " + name + " twice in " + info.name);
    }
    if (!MemberTypes(static_cast<size_t>(count), info.memberTypes)) return false;
    if (!withLibrary) return true;
    int32_t libraryId = 0;
    if (!I32(libraryId)) return false;
    return LibraryName(libraryId, info.library);
  }

  // The library record must come before the class that names it, as the lookup is made at once and
  // not put off like object references.
  bool LibraryName(int32_t id, std::string& name) {
    auto found = libraries_.find(id);
    if (found == libraries_.end()) return Fail("library " + std::to_string(id) + " is not defined");
    name = found->second;
    // An empty name would read back as the system library.
    return !name.empty() || Fail("a library without a name");
  }

  // Two passes, because the file lists the type codes of all members before any details. For a
  // string, an integer and a class member come three codes, then the integer's primitive type,
  // then the class name and library id; the string adds nothing.
  bool MemberTypes(size_t count, std::vector<MemberType>& types) {
    types.resize(count);
    for (MemberType& type : types) {
      if (!BinaryTypeCode(type)) return false;
    }
    for (MemberType& type : types) {
      if (!TypeInfo(type)) return false;
    }
    return true;
  }

  bool BinaryTypeCode(MemberType& type) {
    uint8_t code = 0;
    if (!U8(code)) return false;
    // Relies on PrimitiveArray having the highest code of the enumeration.
    if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray))
      return Fail("unknown member type " + std::to_string(code));
    type.binaryType = static_cast<BinaryType>(code);
    return true;
  }

  bool TypeInfo(MemberType& type) {
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return ValuePrimitiveType(type.primitiveType);
      case BinaryType::SystemClass:
        return Text(type.className);
      case BinaryType::Class: {
        int32_t libraryId = 0;
        return Text(type.className) && I32(libraryId) && LibraryName(libraryId, type.library);
      }
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        return true;
    }
    return false;
  }

  // A primitive kind that values can have (not Null or String, and not Decimal, which we never write).
  bool ValuePrimitiveType(PrimitiveType& type) {
    uint8_t code = 0;
    if (!U8(code)) return false;
    if (!IsKnownPrimitive(code)) return Fail("unknown primitive type " + std::to_string(code));
    type = static_cast<PrimitiveType>(code);
    if (type == PrimitiveType::Null || type == PrimitiveType::String)
      return Fail("a primitive type that holds no value");
    if (type == PrimitiveType::Decimal) return Fail("decimal values are not supported");
    return true;
  }

  bool ClassMembers(ObjectIndex index, uint32_t classIndex, size_t depth) {
    // By position: nested records may add classes while the members are read.
    size_t count = slotTypes_[classIndex].size();
    if (!Spend(count)) return false;
    Values values = graph_.NewValues(count);
    values.resize(count);
    for (size_t i = 0; i < count; ++i) {
      // Passing no place for a run length makes a run of nulls an error among members. The slot
      // type is looked up anew each time, as a nested record may have moved the table.
      if (!Slot(slotTypes_[classIndex][i], depth, index, static_cast<uint32_t>(i), nullptr, values[i]))
        return false;
    }
    // The object is found again by index, since nested records may have moved the list while the
    // values were collected. Resolve needs the values in place, so they must be stored even where
    // links are still null.
    std::get<ClassObject>(graph_.objects()[index]).values = std::move(values);
    return true;
  }

  bool Primitive(PrimitiveType type, Value& value) {
    // A character takes one to three bytes, so it cannot be read at a fixed size.
    if (type == PrimitiveType::Char) return Char(value);
    uint64_t bits = 0;
    if (!Unsigned(PrimitiveSize(type), bits)) return false;
    if (type == PrimitiveType::Boolean && bits > 1) return Fail("a boolean holds " + std::to_string(bits));
    // The bits stay zero-extended: a 16-bit -1 is held as 0xFFFF.
    value = Value::Primitive(type, bits);
    return true;
  }

  // One UTF-8 sequence of a character of the basic plane.
  bool Char(Value& value) {
    uint8_t lead = 0;
    if (!U8(lead)) return false;
    // The lead byte tells the length: 0xE2 & 0xF0 is 0xE0, so three bytes. Continuation bytes and
    // the leads of four-byte sequences give 0 and are refused.
    size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0) return Fail("a character is not valid UTF-8");
    if (!Need(length - 1)) return false;
    // Starts one byte back, as U8 has already passed the lead.
    std::string_view sequence(reinterpret_cast<const char*>(bytes_.data() + pos_ - 1), length);
    if (!engine::IsValidUtf8(sequence)) return Fail("a character is not valid UTF-8");
    // The lead gives its low bits and each further byte six more: E2 82 AC goes 2, then 130, then
    // 8364, which is U+20AC. The validity check above has to come first, since the masks would
    // hide a bad byte.
    uint32_t code = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
    for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<uint8_t>(sequence[k]) & 0x3F);
    pos_ += length - 1;
    value = Value::Primitive(PrimitiveType::Char, code);
    return true;
  }

  // One member or array element of the declared type. Where nullRun is given (array elements),
  // a run of nulls may stand for several elements and its length is returned there.
  bool Slot(SlotType declared, size_t depth, ObjectIndex owner, uint32_t position, size_t* nullRun,
            Value& value) {
    if (declared.binaryType == BinaryType::Primitive) return Primitive(declared.primitiveType, value);
    for (;;) {
      size_t start = pos_;
      uint8_t code = 0;
      if (!U8(code)) return false;
      RecordType kind = static_cast<RecordType>(code);
      switch (kind) {
        case RecordType::BinaryLibrary:
          if (!Library()) return false;
          // A library record may stand in front of the value that needs it; it fills no slot, so
          // the loop reads on for the value.
          continue;
        case RecordType::ObjectNull:
          value = Value();
          return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
          return NullRun(kind, nullRun, value);
        case RecordType::MemberReference: {
          int32_t id = 0;
          if (!I32(id)) return false;
          // The slot stays null until Resolve puts the link at this owner and position.
          fixups_.push_back({owner, position, id, declared.binaryType});
          value = Value();
          return true;
        }
        case RecordType::MemberPrimitiveTyped: {
          // A primitive that names its own type fits only a slot declared as Object.
          if (declared.binaryType != BinaryType::Object) return Mismatch(start, declared);
          PrimitiveType type = PrimitiveType::Null;
          return ValuePrimitiveType(type) && Primitive(type, value);
        }
        case RecordType::BinaryObjectString:
          return Nested(kind, Shape::String, declared, depth, start, value);
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
          return Nested(kind, Shape::Class, declared, depth, start, value);
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          return Nested(kind, Shape::Array, declared, depth, start, value);
        default:
          pos_ = start;
          return Fail("record kind " + std::to_string(code) + " where a value was expected");
      }
    }
  }

  bool NullRun(RecordType kind, size_t* nullRun, Value& value) {
    if (!nullRun) return Fail("a run of nulls outside an array");
    uint64_t count = 0;
    if (kind == RecordType::ObjectNullMultiple256) {
      uint8_t small = 0;
      if (!U8(small)) return false;
      count = small;
    } else {
      int32_t large = 0;
      if (!Count(large, "null count")) return false;
      count = static_cast<uint64_t>(large);
    }
    // Must be refused, because ArrayItems takes a run of 0 to mean that a single value was read.
    if (count == 0) return Fail("an empty run of nulls");
    *nullRun = static_cast<size_t>(count);
    value = Value();
    return true;
  }

  // Steps back to the record's kind byte, so the offset shows where the unfitting value begins.
  bool Mismatch(size_t start, SlotType declared) {
    pos_ = start;
    return Fail("a value does not fit its declared type " +
                std::to_string(static_cast<int>(declared.binaryType)));
  }

  bool Nested(RecordType kind, Shape shape, SlotType declared, size_t depth, size_t start, Value& value) {
    if (!Accepts(declared.binaryType, shape)) return Mismatch(start, declared);
    // Tested before the recursion, which bounds the stack a file can use. Top-level records are at
    // depth 0, so with a limit of 32 a record at depth 32 is still read and one below it is
    // refused.
    if (depth + 1 > limits_.maxDepth) return Fail("records nest too deeply");
    if (shape == Shape::Class) return InlineClassRecord(kind, depth + 1, value);
    ObjectIndex index = 0;
    if (!ObjectRecord(kind, depth + 1, index)) return false;
    value = Value::Object(index);
    return true;
  }

  bool ArrayLength(int32_t& length) {
    if (!Count(length, "array length")) return false;
    if (static_cast<size_t>(length) > limits_.maxArrayLength)
      return Fail("an array longer than a saved game holds");
    // Even an array that passes its own limit counts against the total, so many large arrays
    // cannot add up past it.
    return Spend(static_cast<size_t>(length));
  }

  bool ArrayRecord(RecordType kind, size_t depth, ObjectIndex& index) {
    int32_t id = 0;
    if (!I32(id)) return false;
    ArrayObject array{ArrayKind::SingleObject, 0, graph_.NewValues()};
    MemberType& type = arrayType_;
    int32_t length = 0;
    if (kind == RecordType::ArraySinglePrimitive) {
      array.kind = ArrayKind::SinglePrimitive;
      type = MemberType::Primitive(PrimitiveType::Null);
      if (!ArrayLength(length) || !ValuePrimitiveType(type.primitiveType)) return false;
    } else if (kind == RecordType::BinaryArray) {
      array.kind = ArrayKind::Binary;
      // Cleared, not replaced: the texts keep their room for the next array.
      type.primitiveType = PrimitiveType::Null;
      type.className.clear();
      type.library.clear();
      if (!BinaryArrayShape(length, type)) return false;
    } else {
      array.kind = kind == RecordType::ArraySingleObject ? ArrayKind::SingleObject : ArrayKind::SingleString;
      type = kind == RecordType::ArraySingleObject ? MemberType::Object() : MemberType::String();
      if (!ArrayLength(length)) return false;
    }
    if (type.binaryType == BinaryType::Primitive) {
      // At least 1, so that a type without a fixed size does not divide by zero. With 399 bytes
      // left, 100 four-byte values are refused, since 399 / 4 is 99. Other arrays cannot be
      // checked this way, as a few bytes of null run can stand for many elements.
      size_t smallest = std::max<size_t>(1, PrimitiveSize(type.primitiveType));
      if (static_cast<size_t>(length) > Left() / smallest)
        return Fail("an array is longer than the bytes left");
    }
    array.elementType = graph_.TypeIndex(type);
    // Copied out before the items are read, because an array nested among them overwrites
    // arrayType_.
    SlotType element{type.binaryType, type.primitiveType};
    // Added before its items for the same reason as a class object: references among them need the
    // index as owner.
    index = graph_.Add(std::move(array));
    if (!RegisterId(id, index)) return false;
    return ArrayItems(index, element, static_cast<size_t>(length), depth);
  }

  bool BinaryArrayShape(int32_t& length, MemberType& element) {
    uint8_t shape = 0;
    int32_t rank = 0;
    if (!U8(shape) || !I32(rank)) return false;
    // Jagged arrays are read just like single ones; their inner arrays are ordinary elements.
    if (shape != static_cast<uint8_t>(BinaryArrayType::Single) &&
        shape != static_cast<uint8_t>(BinaryArrayType::Jagged)) {
      return Fail("only single-dimension arrays from index 0 are supported");
    }
    if (rank != 1) return Fail("only arrays of rank 1 are supported");
    if (!ArrayLength(length)) return false;
    return BinaryTypeCode(element) && TypeInfo(element);
  }

  bool ArrayItems(ObjectIndex index, SlotType element, size_t length, size_t depth) {
    // A run of nulls may claim more than the bytes left hold, so only primitives are made room for.
    Values items = graph_.NewValues(element.binaryType == BinaryType::Primitive ? length : 0);
    while (items.size() < length) {
      size_t run = 0;
      Value value;
      // The count of items so far is the position of the next one, which is what a fixup must
      // record.
      if (!Slot(element, depth, index, static_cast<uint32_t>(items.size()), &run, value)) return false;
      if (run == 0) {
        items.push_back(value);
        continue;
      }
      // With 8 of 10 elements read, a run of 2 fits and a run of 3 is refused. This keeps the
      // array within the length already charged by ArrayLength.
      if (run > length - items.size()) return Fail("a run of nulls overruns its array");
      items.resize(items.size() + run);
    }
    std::get<ArrayObject>(graph_.objects()[index]).items = std::move(items);
    return true;
  }

  bool Resolve() {
    for (const Fixup& fixup : fixups_) {
      // An enumeration boxed by InlineClassRecord was never registered, so a reference to its id
      // finds nothing.
      ObjectIndex found = ids_.Find(fixup.id);
      if (found == IdTable::kAbsent)
        return Fail("a reference to object " + std::to_string(fixup.id) + ", which is not there");
      if (!Accepts(fixup.declared, ShapeOf(graph_.objects()[found])))
        return Fail("a reference to an object of the wrong kind");
      // The reference holds through the step because linking adds no objects. The position is in
      // range, as the file was read to the end and each owner has its full set of values.
      Object& owner = graph_.objects()[fixup.owner];
      Value link = Value::Object(found);
      if (auto* object = std::get_if<ClassObject>(&owner)) {
        object->values[fixup.position] = link;
      } else {
        std::get<ArrayObject>(owner).items[fixup.position] = link;
      }
    }
    return true;
  }

  // Sets no demand on the shape: a string or an array may be the root too.
  bool Root(int32_t rootId) {
    ObjectIndex found = ids_.Find(rootId);
    if (found == IdTable::kAbsent) return Fail("the root object is not there");
    graph_.SetRoot(found);
    return true;
  }

  std::span<const uint8_t> bytes_;
  ReadLimits limits_;
  // Never passes the end of bytes_; Left depends on it.
  size_t pos_ = 0;
  size_t spent_ = 0;
  // Empty means that nothing has failed yet, so a message passed to Fail must not be empty.
  std::string error_;
  size_t errorOffset_ = 0;
  static constexpr size_t kMostFlatIds = 1 << 20;
  // 32 MiB, reached by files of about 4.6 MiB and more.
  static constexpr size_t kMostArenaBytes = 32 << 20;
  Graph graph_;

  IdTable ids_;       // object id -> position in the graph
  IdTable metadata_;  // id of the record that carried a class's metadata -> the class
  std::unordered_map<int32_t, std::string> libraries_;
  // Walked once by Resolve, after the end record.
  std::vector<Fixup> fixups_;
  std::vector<std::vector<SlotType>> slotTypes_;  // per class, as Graph::classes
  MemberType arrayType_;                          // the latest array's element type, its texts' room kept
};

}  // namespace

// Each call has a parser of its own, so reads share no state.
ReadResult Read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  return Parser(bytes, limits).Run();
}

}  // namespace platform::nrbf
