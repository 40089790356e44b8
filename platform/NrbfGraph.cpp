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

Graph::Graph() : arena_(std::make_unique<std::pmr::monotonic_buffer_resource>()) {}

Graph& Graph::operator=(Graph&& other) noexcept {
  // The objects go before the arena their values came from.
  objects_.clear();
  objects_ = std::move(other.objects_);
  classes_ = std::move(other.classes_);
  root_ = other.root_;
  arena_ = std::move(other.arena_);
  return *this;
}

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

ObjectIndex Graph::Add(Object object) {
  objects_.push_back(std::move(object));
  return static_cast<ObjectIndex>(objects_.size() - 1);
}

}  // namespace platform::nrbf
