#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/NrbfFormat.h"

// The record graph as the writer takes it and the reader returns it: classes with named,
// typed members, strings, arrays, and values that are primitives, nulls or links to objects.
namespace platform::nrbf {

using ObjectIndex = uint32_t;  // position in Graph::objects

// The declared type of a member or of an array's elements.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitiveType = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string className;                              // SystemClass and Class
  std::string library;                                // Class: the library's name

  static MemberType Primitive(PrimitiveType type);
  static MemberType String();
  static MemberType Object();
  static MemberType SystemClass(std::string name);
  static MemberType Class(std::string name, std::string library);
  static MemberType PrimitiveArray(PrimitiveType type);
  static MemberType ObjectArray();
  static MemberType StringArray();

  bool operator==(const MemberType&) const = default;
};

class Value {
 public:
  enum class Kind : uint8_t { Null, Primitive, Object };

  Value() = default;
  static Value Primitive(PrimitiveType type, uint64_t bits);
  static Value Bool(bool value) { return Primitive(PrimitiveType::Boolean, value ? 1 : 0); }
  static Value Int32(int32_t value) { return Primitive(PrimitiveType::Int32, static_cast<uint32_t>(value)); }
  static Value Object(ObjectIndex index);

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  PrimitiveType primitiveType() const { return primitiveType_; }
  // The primitive's bits as the wire holds them, widened to 64 (Char holds its code point).
  uint64_t bits() const { return bits_; }
  ObjectIndex object() const { return object_; }

  std::optional<int32_t> AsInt32() const {
    if (kind_ != Kind::Primitive || primitiveType_ != PrimitiveType::Int32) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(bits_));
  }
  std::optional<bool> AsBool() const {
    if (kind_ != Kind::Primitive || primitiveType_ != PrimitiveType::Boolean) return std::nullopt;
    return bits_ != 0;
  }

  bool operator==(const Value&) const = default;

 private:
  Kind kind_ = Kind::Null;
  PrimitiveType primitiveType_ = PrimitiveType::Null;
  ObjectIndex object_ = 0;
  uint64_t bits_ = 0;
};

struct ClassInfo {
  std::string name;
  std::string library;  // empty for a class of the system library
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;

  bool IsSystem() const { return library.empty(); }
  // The member of that name; a base class's private member may carry its class as "Base+name".
  std::optional<size_t> MemberIndex(std::string_view name) const;
};

// Member values and array elements. A graph's own are carved from its arena: thousands of small
// lists, made and dropped together, cost one allocation every so often instead of one each.
using Values = std::pmr::vector<Value>;

struct ClassObject {
  uint32_t classIndex = 0;  // position in Graph::classes
  Values values;
  // Value types (structs and enums) are written inline where they are used, never shared.
  bool valueType = false;
};

struct StringObject {
  std::string text;  // UTF-8
};

enum class ArrayKind : uint8_t { SinglePrimitive, SingleObject, SingleString, Binary };

struct ArrayObject {
  ArrayKind kind = ArrayKind::SingleObject;
  MemberType elementType;
  Values items;
};

using Object = std::variant<ClassObject, StringObject, ArrayObject>;

class Graph {
 public:
  Graph();
  Graph(Graph&& other) noexcept = default;
  Graph& operator=(Graph&& other) noexcept;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;
  ~Graph() = default;

  // An empty list of values from the graph's arena, with room for `count`.
  Values NewValues(size_t count = 0) const;
  Values NewValues(std::initializer_list<Value> values) const;

  uint32_t AddClass(ClassInfo info);
  ObjectIndex Add(Object object);
  ObjectIndex AddString(std::string text) { return Add(StringObject{std::move(text)}); }

  const std::vector<ClassInfo>& classes() const { return classes_; }
  const std::vector<Object>& objects() const { return objects_; }
  std::vector<Object>& objects() { return objects_; }
  size_t size() const { return objects_.size(); }

  // Typed access; null when the index is out of range or the object is of another kind.
  const ClassObject* ClassAt(ObjectIndex index) const {
    return index < objects_.size() ? std::get_if<ClassObject>(&objects_[index]) : nullptr;
  }
  const StringObject* StringAt(ObjectIndex index) const {
    return index < objects_.size() ? std::get_if<StringObject>(&objects_[index]) : nullptr;
  }
  const ArrayObject* ArrayAt(ObjectIndex index) const {
    return index < objects_.size() ? std::get_if<ArrayObject>(&objects_[index]) : nullptr;
  }
  const ClassInfo& InfoOf(const ClassObject& object) const { return classes_[object.classIndex]; }

  ObjectIndex root() const { return root_; }
  void SetRoot(ObjectIndex root) { root_ = root; }

 private:
  // Declared first, so that it outlives the objects whose values it holds.
  std::unique_ptr<std::pmr::monotonic_buffer_resource> arena_;
  std::vector<ClassInfo> classes_;
  std::vector<Object> objects_;
  ObjectIndex root_ = 0;
};

}  // namespace platform::nrbf
