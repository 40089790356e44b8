#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/NrbfGraph.h"

namespace platform::nrbf {

// The records of the format, appended one after another in the layout the BinaryFormatter gives
// them; which records come in which order is the caller's, as it walks its objects. Ids count up
// from 1. A class's metadata goes with its first record and later records of the class link to it;
// each library is announced just before the first record that names it.
//
//   RecordWriter out(classCount, expectedBytes);
//   int32_t root = out.NewId();
//   out.Header(root);
//   out.ClassStart(0, info, root);   // then one value per member, in member order:
//   out.Int32(7);                    //   a primitive member
//   out.Reference(out.NewId());      //   a link to an object written later
//   out.End();
//   std::optional<std::vector<uint8_t>> bytes = out.Finish(&error);
class RecordWriter {
 public:
  // `classes` tells how many classes the caller numbers; `expectedBytes` is the room to start with.
  RecordWriter(size_t classes, size_t expectedBytes);

  int32_t NewId() { return nextId_++; }

  void Header(int32_t rootId);
  // The class record of object `id` up to its members; a value type written inline takes a
  // negative id. `classIndex` is the caller's number for the class, `info` its metadata.
  void ClassStart(uint32_t classIndex, const ClassInfo& info, int32_t id);
  void String(int32_t id, std::string_view text);
  // Array records up to their elements.
  void PrimitiveArrayStart(int32_t id, PrimitiveType type, size_t length);
  void ObjectArrayStart(int32_t id, bool ofStrings, size_t length);
  void BinaryArrayStart(int32_t id, const MemberType& element, size_t length);

  // A member or element declared as that primitive.
  void Primitive(PrimitiveType type, uint64_t bits);
  void Int32(int32_t value) { out_.Fixed<4>(static_cast<uint32_t>(value)); }
  void Bool(bool value) { out_.U8(value ? 1 : 0); }
  // A member or element of any other declared type.
  void TypedPrimitive(PrimitiveType type, uint64_t bits);
  void Null() { out_.U8(static_cast<uint8_t>(RecordType::ObjectNull)); }
  // A run of null elements of an array, folded as the format allows.
  void Nulls(size_t count);
  void Reference(int32_t id) {
    out_.U8(static_cast<uint8_t>(RecordType::MemberReference));
    out_.Fixed<4>(static_cast<uint32_t>(id));
  }

  void End();
  // The first failure wins; Finish then gives nothing.
  void Fail(std::string message);
  bool failed() const { return !error_.empty(); }
  std::optional<std::vector<uint8_t>> Finish(std::string* error);

 private:
  // Bytes appended to a buffer that grows ahead of need, so that each value is a plain store.
  class ByteSink {
   public:
    void Reserve(size_t size) { bytes_.resize(size); }
    void U8(uint8_t value) { *Room(1) = value; }
    // Little-endian, of a size the compiler knows, so that it becomes one store.
    template <size_t Size>
    void Fixed(uint64_t value) {
      uint8_t* at = Room(Size);
      for (size_t i = 0; i < Size; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    // A length-prefixed UTF-8 text: the byte count in 7-bit groups, low group first.
    void Text(std::string_view text);
    void CodePoint(uint32_t c);
    std::vector<uint8_t> Take();

   private:
    uint8_t* Room(size_t count) {
      if (used_ + count > bytes_.size()) Grow(count);
      uint8_t* at = bytes_.data() + used_;
      used_ += count;
      return at;
    }
    void Grow(size_t count);

    std::vector<uint8_t> bytes_;
    size_t used_ = 0;
  };

  void Record(RecordType type) { out_.U8(static_cast<uint8_t>(type)); }
  int32_t LibraryId(const std::string& library);
  void ClassMetadata(const ClassInfo& info, int32_t id);
  void TypeInfo(const MemberType& type, int32_t libraryId);

  ByteSink out_;
  std::vector<int32_t> classMetadata_;  // id of the record that carried each class's metadata
  std::unordered_map<std::string, int32_t> libraryIds_;
  // Nearly every class of a file is of the same library.
  const std::string* lastLibrary_ = nullptr;
  int32_t lastLibraryId_ = 0;
  int32_t nextId_ = 1;
  std::string error_;
};

}  // namespace platform::nrbf
