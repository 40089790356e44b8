#include "platform/NrbfGraph.h"

namespace platform::nrbf {

MemberType MemberType::Primitive(PrimitiveType type) {
  return {BinaryType::Primitive, type, {}, {}};
}
MemberType MemberType::String() {
  return {BinaryType::String, PrimitiveType::Null, {}, {}};
}
MemberType MemberType::Object() {
  return {BinaryType::Object, PrimitiveType::Null, {}, {}};
}
MemberType MemberType::SystemClass(std::string name) {
  return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
}
MemberType MemberType::Class(std::string name, std::string library) {
  return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
}
MemberType MemberType::PrimitiveArray(PrimitiveType type) {
  return {BinaryType::PrimitiveArray, type, {}, {}};
}
MemberType MemberType::ObjectArray() {
  return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}};
}
MemberType MemberType::StringArray() {
  return {BinaryType::StringArray, PrimitiveType::Null, {}, {}};
}

Value Value::Primitive(PrimitiveType type, uint64_t bits) {
  Value value;
  value.kind_ = Kind::Primitive;
  value.primitiveType_ = type;
  value.bits_ = bits;
  return value;
}

Value Value::Object(ObjectIndex index) {
  Value value;
  value.kind_ = Kind::Object;
  value.object_ = index;
  return value;
}

Value Value::Boxed(uint32_t classIndex, PrimitiveType type, uint64_t bits) {
  Value value = Primitive(type, bits);
  value.kind_ = Kind::Boxed;
  value.object_ = classIndex;
  return value;
}

std::optional<size_t> ClassInfo::MemberIndex(std::string_view name) const {
  for (size_t i = 0; i < memberNames.size(); ++i) {
    if (memberNames[i] == name) return i;
  }
  for (size_t i = 0; i < memberNames.size(); ++i) {
    std::string_view member = memberNames[i];
    if (member.size() > name.size() && member.ends_with(name) &&
        member[member.size() - name.size() - 1] == '+') {
      return i;
    }
  }
  return std::nullopt;
}

namespace {

// One block per thread: saved games are written and read one at a time.
struct SpareBlock {
  std::unique_ptr<std::byte[]> bytes;
  size_t size = 0;
};
thread_local SpareBlock spare;

}  // namespace

Graph::Block::Block(size_t size) {
  if (size == 0) return;
  if (spare.bytes && spare.size >= size) {
    bytes_ = std::move(spare.bytes);
    size_ = spare.size;
    spare.size = 0;
    return;
  }
  bytes_ = std::make_unique_for_overwrite<std::byte[]>(size);
  size_ = size;
}

Graph::Block::~Block() {
  if (!bytes_ || size_ < spare.size) return;
  spare.bytes = std::move(bytes_);
  spare.size = size_;
}

Graph::Graph(size_t expectedBytes)
    : block_(expectedBytes),
      arena_(block_.size() > 0
                 ? std::make_unique<std::pmr::monotonic_buffer_resource>(block_.data(), block_.size())
                 : std::make_unique<std::pmr::monotonic_buffer_resource>()),
      objects_(arena_.get()) {}

Values Graph::NewValues(size_t count) const {
  Values values(arena_.get());
  values.reserve(count);
  return values;
}

Values Graph::NewValues(std::initializer_list<Value> values) const {
  return Values(values, arena_.get());
}

uint32_t Graph::AddClass(ClassInfo info) {
  classes_.push_back(std::move(info));
  return static_cast<uint32_t>(classes_.size() - 1);
}

uint32_t Graph::TypeIndex(const MemberType& type) {
  // A graph holds a handful of element types.
  for (size_t i = 0; i < types_.size(); ++i) {
    if (types_[i] == type) return static_cast<uint32_t>(i);
  }
  types_.push_back(type);
  return static_cast<uint32_t>(types_.size() - 1);
}

ObjectIndex Graph::Add(Object object) {
  objects_.push_back(std::move(object));
  return static_cast<ObjectIndex>(objects_.size() - 1);
}

}  // namespace platform::nrbf
