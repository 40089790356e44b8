#include "platform/NrbfWriter.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace platform::nrbf {
namespace {

// Bytes appended to a buffer that grows ahead of need, so that each value is a plain store.
class ByteSink {
 public:
  void Reserve(size_t size) { bytes_.reserve(size); }
  void U8(uint8_t value) { *Room(1) = value; }
  void Record(RecordType type) { U8(static_cast<uint8_t>(type)); }
  void I32(int32_t value) { Unsigned(static_cast<uint32_t>(value), 4); }
  void Unsigned(uint64_t value, size_t size) {
    uint8_t* at = Room(size);
    for (size_t i = 0; i < size; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
  }
  // A length-prefixed UTF-8 text: the byte count in 7-bit groups, low group first.
  void Text(std::string_view text) {
    uint32_t length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
      U8(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    U8(static_cast<uint8_t>(length));
    std::copy(text.begin(), text.end(), Room(text.size()));
  }
  void CodePoint(uint32_t c) {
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
  std::vector<uint8_t> Take() {
    bytes_.resize(used_);
    return std::move(bytes_);
  }

 private:
  uint8_t* Room(size_t count) {
    if (used_ + count > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), used_ + count + 4096));
    uint8_t* at = bytes_.data() + used_;
    used_ += count;
    return at;
  }

  std::vector<uint8_t> bytes_;
  size_t used_ = 0;
};

class GraphWriter {
 public:
  explicit GraphWriter(const Graph& graph)
      : graph_(graph), ids_(graph.size(), 0), classMetadata_(graph.classes().size(), 0) {
    // About a dozen bytes an object in a saved game; growing from empty would copy it ten times.
    out_.Reserve(16 * graph.size() + 64);
    memberPrimitives_.reserve(graph.classes().size());
    for (const ClassInfo& info : graph.classes()) {
      std::vector<PrimitiveType>& members = memberPrimitives_.emplace_back();
      for (const MemberType& type : info.memberTypes)
        members.push_back(type.binaryType == BinaryType::Primitive ? type.primitiveType
                                                                   : PrimitiveType::Null);
    }
  }

  std::optional<std::vector<uint8_t>> Run(std::string* error) {
    if (graph_.root() >= graph_.size()) return Failed("the root is not in the graph", error);
    ObjectIndex root = graph_.root();
    ids_[root] = nextId_++;
    out_.Record(RecordType::SerializedStreamHeader);
    out_.I32(ids_[root]);
    out_.I32(-1);  // header id
    out_.I32(1);   // major version
    out_.I32(0);   // minor version
    queue_.reserve(graph_.size());
    queue_.push_back(root);
    for (size_t next = 0; next < queue_.size() && error_.empty(); ++next)
      WriteObject(queue_[next], ids_[queue_[next]]);
    if (!error_.empty()) return Failed(error_, error);
    out_.Record(RecordType::MessageEnd);
    return out_.Take();
  }

 private:
  static std::optional<std::vector<uint8_t>> Failed(const std::string& message, std::string* error) {
    if (error) *error = message;
    return std::nullopt;
  }

  void Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  int32_t LibraryId(const std::string& library) {
    // Nearly every class of a graph is of the same library.
    if (lastLibraryId_ != 0 && library == *lastLibrary_) return lastLibraryId_;
    auto found = libraryIds_.find(library);
    int32_t id = found != libraryIds_.end() ? found->second : NewLibrary(library);
    lastLibrary_ = &library;
    lastLibraryId_ = id;
    return id;
  }

  int32_t NewLibrary(const std::string& library) {
    int32_t id = nextId_++;
    libraryIds_.emplace(library, id);
    out_.Record(RecordType::BinaryLibrary);
    out_.I32(id);
    out_.Text(library);
    return id;
  }

  void WriteObject(ObjectIndex index, int32_t id) {
    const Object& object = graph_.objects()[index];
    if (const auto* text = std::get_if<StringObject>(&object)) {
      out_.Record(RecordType::BinaryObjectString);
      out_.I32(id);
      out_.Text(text->text);
    } else if (const auto* array = std::get_if<ArrayObject>(&object)) {
      WriteArray(*array, id);
    } else {
      WriteClass(std::get<ClassObject>(object), id);
    }
  }

  void WriteClass(const ClassObject& object, int32_t id) {
    const ClassInfo& info = graph_.InfoOf(object);
    const std::vector<PrimitiveType>& members = memberPrimitives_[object.classIndex];
    if (object.values.size() != info.memberNames.size() || members.size() != info.memberNames.size()) {
      return Fail("class " + info.name + " has values that do not match its members");
    }
    WriteClassHeader(object.classIndex, id);
    for (size_t i = 0; i < members.size(); ++i) WriteMember(members[i], object.values[i]);
  }

  // Inline, as its own value type object would be.
  void WriteBoxed(const Value& value) {
    uint32_t classIndex = value.boxedClass();
    if (classIndex >= graph_.classes().size())
      return Fail("a boxed value of a class the graph does not hold");
    const std::vector<PrimitiveType>& members = memberPrimitives_[classIndex];
    if (members.size() != 1 || members[0] != value.primitiveType())
      return Fail("a boxed value that does not fit its class " + graph_.classes()[classIndex].name);
    WriteClassHeader(classIndex, -(nextId_++));
    WritePrimitive(value);
  }

  // The record kind and id; the class's metadata the first time, a link to it afterwards.
  void WriteClassHeader(uint32_t classIndex, int32_t id) {
    int32_t& metadata = classMetadata_[classIndex];
    if (metadata != 0) {
      out_.Record(RecordType::ClassWithId);
      out_.I32(id);
      out_.I32(metadata);
      return;
    }
    WriteClassMetadata(graph_.classes()[classIndex], id);
    metadata = id;
  }

  void WriteClassMetadata(const ClassInfo& info, int32_t id) {
    int32_t libraryId = info.IsSystem() ? 0 : LibraryId(info.library);
    std::vector<int32_t> memberLibraries;
    for (const MemberType& type : info.memberTypes) {
      memberLibraries.push_back(type.binaryType == BinaryType::Class ? LibraryId(type.library) : 0);
    }
    out_.Record(info.IsSystem() ? RecordType::SystemClassWithMembersAndTypes
                                : RecordType::ClassWithMembersAndTypes);
    out_.I32(id);
    out_.Text(info.name);
    out_.I32(static_cast<int32_t>(info.memberNames.size()));
    for (const std::string& name : info.memberNames) out_.Text(name);
    for (const MemberType& type : info.memberTypes) out_.U8(static_cast<uint8_t>(type.binaryType));
    for (size_t i = 0; i < info.memberTypes.size(); ++i)
      WriteTypeInfo(info.memberTypes[i], memberLibraries[i]);
    if (!info.IsSystem()) out_.I32(libraryId);
  }

  void WriteTypeInfo(const MemberType& type, int32_t libraryId) {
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
        out_.I32(libraryId);
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        break;
    }
  }

  // `primitive` is the member's declared primitive type, Null for a member of any other type.
  void WriteMember(PrimitiveType primitive, const Value& value) {
    if (primitive == PrimitiveType::Null) return WriteRecordValue(value);
    if (value.kind() != Value::Kind::Primitive || value.primitiveType() != primitive)
      return Fail("a primitive member holds a value of another type");
    WritePrimitive(value);
  }

  void WritePrimitive(const Value& value) {
    PrimitiveType type = value.primitiveType();
    switch (PrimitiveSize(type)) {
      case 1:
        return out_.U8(static_cast<uint8_t>(value.bits()));
      case 2:
        return out_.Unsigned(value.bits(), 2);
      case 4:
        return out_.Unsigned(value.bits(), 4);
      case 8:
        return out_.Unsigned(value.bits(), 8);
      default:
        if (type == PrimitiveType::Char) return out_.CodePoint(static_cast<uint32_t>(value.bits()));
        return Fail("primitive type " + std::to_string(static_cast<int>(type)) + " cannot be written");
    }
  }

  // A value in a member or array slot whose declared type is not a primitive.
  void WriteRecordValue(const Value& value) {
    switch (value.kind()) {
      case Value::Kind::Null:
        return out_.Record(RecordType::ObjectNull);
      case Value::Kind::Primitive:
        out_.Record(RecordType::MemberPrimitiveTyped);
        out_.U8(static_cast<uint8_t>(value.primitiveType()));
        return WritePrimitive(value);
      case Value::Kind::Object:
        return WriteLink(value.object());
      case Value::Kind::Boxed:
        return WriteBoxed(value);
    }
  }

  void WriteLink(ObjectIndex index) {
    if (index >= graph_.size()) return Fail("a value points outside the graph");
    if (ids_[index] != 0) {
      out_.Record(RecordType::MemberReference);
      return out_.I32(ids_[index]);
    }
    const Object& object = graph_.objects()[index];
    if (std::holds_alternative<StringObject>(object)) {
      ids_[index] = nextId_++;
      return WriteObject(index, ids_[index]);
    }
    if (const auto* inlineClass = std::get_if<ClassObject>(&object); inlineClass && inlineClass->valueType) {
      if (++inlineDepth_ > kMaxInlineDepth) return Fail("value types nest too deeply");
      WriteClass(*inlineClass, -(nextId_++));
      --inlineDepth_;
      return;
    }
    ids_[index] = nextId_++;
    queue_.push_back(index);
    out_.Record(RecordType::MemberReference);
    out_.I32(ids_[index]);
  }

  void WriteArray(const ArrayObject& array, int32_t id) {
    const MemberType* element = graph_.ElementTypeOf(array);
    if (!element) return Fail("an array's element type is not in the graph");
    int32_t length = static_cast<int32_t>(array.items.size());
    switch (array.kind) {
      case ArrayKind::SinglePrimitive:
        out_.Record(RecordType::ArraySinglePrimitive);
        out_.I32(id);
        out_.I32(length);
        out_.U8(static_cast<uint8_t>(element->primitiveType));
        return WritePrimitiveItems(array, element->primitiveType);
      case ArrayKind::SingleObject:
      case ArrayKind::SingleString:
        out_.Record(array.kind == ArrayKind::SingleObject ? RecordType::ArraySingleObject
                                                          : RecordType::ArraySingleString);
        out_.I32(id);
        out_.I32(length);
        return WriteRecordItems(array);
      case ArrayKind::Binary:
        return WriteBinaryArray(array, *element, id);
    }
  }

  void WriteBinaryArray(const ArrayObject& array, const MemberType& element, int32_t id) {
    int32_t libraryId = element.binaryType == BinaryType::Class ? LibraryId(element.library) : 0;
    out_.Record(RecordType::BinaryArray);
    out_.I32(id);
    out_.U8(static_cast<uint8_t>(BinaryArrayType::Single));
    out_.I32(1);  // rank
    out_.I32(static_cast<int32_t>(array.items.size()));
    out_.U8(static_cast<uint8_t>(element.binaryType));
    WriteTypeInfo(element, libraryId);
    if (element.binaryType == BinaryType::Primitive) return WritePrimitiveItems(array, element.primitiveType);
    WriteRecordItems(array);
  }

  void WritePrimitiveItems(const ArrayObject& array, PrimitiveType type) {
    for (const Value& item : array.items) {
      if (item.kind() != Value::Kind::Primitive || item.primitiveType() != type)
        return Fail("a primitive array holds a value of another type");
      WritePrimitive(item);
    }
  }

  // Runs of nulls are folded into one record, as the format allows.
  void WriteRecordItems(const ArrayObject& array) {
    size_t nulls = 0;
    for (const Value& item : array.items) {
      if (item.IsNull()) {
        ++nulls;
        continue;
      }
      WriteNulls(nulls);
      nulls = 0;
      WriteRecordValue(item);
    }
    WriteNulls(nulls);
  }

  void WriteNulls(size_t count) {
    if (count == 0) return;
    if (count == 1) return out_.Record(RecordType::ObjectNull);
    if (count < 256) {
      out_.Record(RecordType::ObjectNullMultiple256);
      return out_.U8(static_cast<uint8_t>(count));
    }
    out_.Record(RecordType::ObjectNullMultiple);
    out_.I32(static_cast<int32_t>(count));
  }

  static constexpr int kMaxInlineDepth = 64;

  const Graph& graph_;
  ByteSink out_;
  std::vector<int32_t> ids_;            // 0 until the object has an id
  std::vector<int32_t> classMetadata_;  // id of the record that carried each class's metadata
  std::vector<std::vector<PrimitiveType>> memberPrimitives_;  // per class, as WriteMember takes them
  std::unordered_map<std::string, int32_t> libraryIds_;
  const std::string* lastLibrary_ = nullptr;
  int32_t lastLibraryId_ = 0;
  // Objects to write, in the order their ids were given; the writer works through it front to back.
  std::vector<ObjectIndex> queue_;
  int32_t nextId_ = 1;
  int inlineDepth_ = 0;
  std::string error_;
};

}  // namespace

std::optional<std::vector<uint8_t>> Write(const Graph& graph, std::string* error) {
  return GraphWriter(graph).Run(error);
}

}  // namespace platform::nrbf
