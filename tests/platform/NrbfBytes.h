#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/NrbfFormat.h"

// Hand-laid record bytes for the format tests.
namespace nrbf_bytes {

class Bytes {
 public:
  Bytes& U8(uint8_t value) {
    data.push_back(value);
    return *this;
  }
  Bytes& Record(platform::nrbf::RecordType type) { return U8(static_cast<uint8_t>(type)); }
  Bytes& I32(int32_t value) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    return *this;
  }
  Bytes& Text(const std::string& text) {
    uint32_t length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
      U8(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    U8(static_cast<uint8_t>(length));
    data.insert(data.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& Raw(std::initializer_list<uint8_t> bytes) {
    data.insert(data.end(), bytes);
    return *this;
  }
  Bytes& Header(int32_t rootId = 1) {
    return Record(platform::nrbf::RecordType::SerializedStreamHeader).I32(rootId).I32(-1).I32(1).I32(0);
  }
  Bytes& Library(int32_t id, const std::string& name) {
    return Record(platform::nrbf::RecordType::BinaryLibrary).I32(id).Text(name);
  }
  // A class of one Int32 member "x" in library 2.
  Bytes& IntClass(int32_t id, const std::string& name) {
    return Record(platform::nrbf::RecordType::ClassWithMembersAndTypes)
        .I32(id)
        .Text(name)
        .I32(1)
        .Text("x")
        .U8(static_cast<uint8_t>(platform::nrbf::BinaryType::Primitive))
        .U8(static_cast<uint8_t>(platform::nrbf::PrimitiveType::Int32))
        .I32(2);
  }
  // A class with one member "o" of type Object in library 2.
  Bytes& ObjectClass(int32_t id, const std::string& name) {
    return Record(platform::nrbf::RecordType::ClassWithMembersAndTypes)
        .I32(id)
        .Text(name)
        .I32(1)
        .Text("o")
        .U8(static_cast<uint8_t>(platform::nrbf::BinaryType::Object))
        .I32(2);
  }
  Bytes& End() { return Record(platform::nrbf::RecordType::MessageEnd); }

  std::vector<uint8_t> data;
};

}  // namespace nrbf_bytes
