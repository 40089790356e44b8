/*
 * Writes the records of a BinaryFormatter stream one after another into a growing byte buffer. A
 * caller begins with the header, starts each object and follows it with the values it announced,
 * writes the end record and takes the bytes with Finish; the announced counts are not checked
 * here. A library name or a class's metadata is written at first need, and later records refer to
 * it by id. A failure is only noted while writing goes on, and Finish then returns no bytes.
 */
#include "platform/NrbfRecordWriter.h"

#include <algorithm>

namespace platform::nrbf {

// The length counts bytes, not characters, and goes out seven bits at a time, lowest first, with
// the top bit set while more follow: 300 becomes AC 02.
void RecordWriter::ByteSink::Text(std::string_view text) {
  uint32_t length = static_cast<uint32_t>(text.size());
  while (length >= 0x80) {
    U8(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  U8(static_cast<uint8_t>(length));
  std::copy(text.begin(), text.end(), Room(text.size()));
}

// Has no four-byte form, so c must be below 0x10000. U+20AC takes the last branch and becomes E2
// 82 AC.
void RecordWriter::ByteSink::CodePoint(uint32_t c) {
  if (c < 0x80) {
    U8(static_cast<uint8_t>(c));
  } else if (c < 0x800) {
    U8(static_cast<uint8_t>(0xC0 | (c >> 6)));
    U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
  } else {
    U8(static_cast<uint8_t>(0xE0 | (c >> 12)));
    U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
    U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
  }
}

// The size of bytes_ is the room and used_ the part written. Doubling keeps regrowing rare, and
// the other term covers an empty buffer or one large request: 10,000 bytes with 9,990 used and 100
// wanted grow to 20,000.
void RecordWriter::ByteSink::Grow(size_t count) {
  bytes_.resize(std::max(2 * bytes_.size(), used_ + count + 4096));
}

// Cuts off the unused room before handing the buffer over. Nothing may be written afterwards, as
// used_ still counts bytes that are gone.
std::vector<uint8_t> RecordWriter::ByteSink::Take() {
  bytes_.resize(used_);
  return std::move(bytes_);
}

// A 0 means that the class's metadata is not written yet, so no class record may use 0 as its id.
RecordWriter::RecordWriter(size_t classes, size_t expectedBytes) : classMetadata_(classes, 0) {
  out_.Reserve(expectedBytes);
}

void RecordWriter::Header(int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // header id
  Int32(1);   // major version
  Int32(0);   // minor version
}

void RecordWriter::End() {
  Record(RecordType::MessageEnd);
}

void RecordWriter::Fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

std::optional<std::vector<uint8_t>> RecordWriter::Finish(std::string* error) {
  if (!error_.empty()) {
    if (error) *error = error_;
    return std::nullopt;
  }
  return out_.Take();
}

// May write a library record on the spot, so it has to be called before the record that needs the
// id is begun. The last library is remembered by address to skip the map for runs of the same one;
// that string must stay alive and in place while it is remembered.
int32_t RecordWriter::LibraryId(const std::string& library) {
  if (lastLibraryId_ != 0 && library == *lastLibrary_) return lastLibraryId_;
  auto found = libraryIds_.find(library);
  int32_t id = 0;
  if (found != libraryIds_.end()) {
    id = found->second;
  } else {
    id = NewId();
    libraryIds_.emplace(library, id);
    Record(RecordType::BinaryLibrary);
    Int32(id);
    out_.Text(library);
  }
  lastLibrary_ = &library;
  lastLibraryId_ = id;
  return id;
}

void RecordWriter::ClassStart(uint32_t classIndex, const ClassInfo& info, int32_t id) {
  if (classIndex >= classMetadata_.size()) return Fail("class " + info.name + " is not one of the graph's");
  // Holds the id of the object that carried the metadata, which later records of the class name
  // instead of repeating it.
  int32_t& metadata = classMetadata_[classIndex];
  if (metadata != 0) {
    Record(RecordType::ClassWithId);
    Int32(id);
    Int32(metadata);
    return;
  }
  ClassMetadata(info, id);
  metadata = id;
}

void RecordWriter::ClassMetadata(const ClassInfo& info, int32_t id) {
  if (info.memberTypes.size() != info.memberNames.size())
    return Fail("class " + info.name + " has member types that do not match its members");
  // All library ids are fetched before the class record starts, since a library record written
  // halfway would split it.
  int32_t libraryId = info.IsSystem() ? 0 : LibraryId(info.library);
  std::vector<int32_t> memberLibraries;
  memberLibraries.reserve(info.memberTypes.size());
  for (const MemberType& type : info.memberTypes)
    memberLibraries.push_back(type.binaryType == BinaryType::Class ? LibraryId(type.library) : 0);
  Record(info.IsSystem() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
  Int32(id);
  out_.Text(info.name);
  Int32(static_cast<int32_t>(info.memberNames.size()));
  for (const std::string& name : info.memberNames) out_.Text(name);
  // Codes for all members first, details after, in the order the reader's MemberTypes expects.
  for (const MemberType& type : info.memberTypes) out_.U8(static_cast<uint8_t>(type.binaryType));
  for (size_t i = 0; i < info.memberTypes.size(); ++i) TypeInfo(info.memberTypes[i], memberLibraries[i]);
  if (!info.IsSystem()) Int32(libraryId);
}

// Takes the library id ready-made, because looking it up here could write a record inside the
// current one.
void RecordWriter::TypeInfo(const MemberType& type, int32_t libraryId) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      out_.U8(static_cast<uint8_t>(type.primitiveType));
      break;
    case BinaryType::SystemClass:
      out_.Text(type.className);
      break;
    case BinaryType::Class:
      out_.Text(type.className);
      Int32(libraryId);
      break;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      break;
  }
}

void RecordWriter::String(int32_t id, std::string_view text) {
  Record(RecordType::BinaryObjectString);
  Int32(id);
  out_.Text(text);
}

// The values follow as bare bytes through Primitive, with no record kinds between them. The length
// must fit a signed 32-bit count.
void RecordWriter::PrimitiveArrayStart(int32_t id, PrimitiveType type, size_t length) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(id);
  Int32(static_cast<int32_t>(length));
  out_.U8(static_cast<uint8_t>(type));
}

void RecordWriter::ObjectArrayStart(int32_t id, bool ofStrings, size_t length) {
  Record(ofStrings ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
  Int32(id);
  Int32(static_cast<int32_t>(length));
}

void RecordWriter::BinaryArrayStart(int32_t id, const MemberType& element, size_t length) {
  // Fetched ahead of the array record for the same reason as in ClassMetadata.
  int32_t libraryId = element.binaryType == BinaryType::Class ? LibraryId(element.library) : 0;
  Record(RecordType::BinaryArray);
  Int32(id);
  out_.U8(static_cast<uint8_t>(BinaryArrayType::Single));
  Int32(1);  // rank
  Int32(static_cast<int32_t>(length));
  out_.U8(static_cast<uint8_t>(element.binaryType));
  TypeInfo(element, libraryId);
}

void RecordWriter::Primitive(PrimitiveType type, uint64_t bits) {
  switch (PrimitiveSize(type)) {
    case 1:
      return out_.Fixed<1>(bits);
    case 2:
      return out_.Fixed<2>(bits);
    case 4:
      return out_.Fixed<4>(bits);
    case 8:
      return out_.Fixed<8>(bits);
    default:
      // Characters vary in length, so they have no fixed size and end up here.
      if (type == PrimitiveType::Char) return out_.CodePoint(static_cast<uint32_t>(bits));
      return Fail("primitive type " + std::to_string(static_cast<int>(type)) + " cannot be written");
  }
}

// The reader accepts this record only in slots declared as Object; elsewhere the type is already
// known and Primitive is used alone.
void RecordWriter::TypedPrimitive(PrimitiveType type, uint64_t bits) {
  Record(RecordType::MemberPrimitiveTyped);
  out_.U8(static_cast<uint8_t>(type));
  Primitive(type, bits);
}

// Picks the shortest form: 200 nulls take a kind and one count byte, 300 a kind and four. Nothing
// is written for 0, because the reader refuses an empty run. Runs longer than one belong in arrays
// only.
void RecordWriter::Nulls(size_t count) {
  if (count == 0) return;
  if (count == 1) return Null();
  if (count < 256) {
    Record(RecordType::ObjectNullMultiple256);
    return out_.U8(static_cast<uint8_t>(count));
  }
  Record(RecordType::ObjectNullMultiple);
  Int32(static_cast<int32_t>(count));
}

}  // namespace platform::nrbf
