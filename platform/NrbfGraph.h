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

// A member's or element's value. A value type with a single primitive member (an enumeration) is
// held whole in its value, as Boxed: it is written inline and never shared, so it needs no object.
class Value {
 public:
  enum class Kind : uint8_t { Null, Primitive, Object, Boxed };

  Value() = default;
  static Value Primitive(PrimitiveType type, uint64_t bits);
  static Value Bool(bool value) { return Primitive(PrimitiveType::Boolean, value ? 1 : 0); }
  static Value Int32(int32_t value) { return Primitive(PrimitiveType::Int32, static_cast<uint32_t>(value)); }
  static Value Object(ObjectIndex index);
  // An instance of the value type `classIndex`, whose one member holds the primitive.
  static Value Boxed(uint32_t classIndex, PrimitiveType type, uint64_t bits);

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  PrimitiveType primitiveType() const { return primitiveType_; }
  // The primitive's bits as the wire holds them, widened to 64 (Char holds its code point).
  uint64_t bits() const { return bits_; }
  ObjectIndex object() const { return object_; }
  // Boxed: the value type's position in Graph::classes.
  uint32_t boxedClass() const { return object_; }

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
  ObjectIndex object_ = 0;  // Object: the object; Boxed: the class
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
  // Position in Graph::types: arrays of one element type share its entry, which keeps the
  // objects small.
  uint32_t elementType = 0;
  Values items;
};

using Object = std::variant<ClassObject, StringObject, ArrayObject>;
using Objects = std::pmr::vector<Object>;

class Graph {
 public:
  // `expectedBytes`: about what the objects and their values will take. The graph's arena starts
  // with a block that large, reusing the one the latest graph gone left behind when it is.
  explicit Graph(size_t expectedBytes = 0);
  Graph(Graph&& other) noexcept = default;
  // The objects live in the arena they came with; they move only with it.
  Graph& operator=(Graph&&) = delete;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;
  ~Graph() = default;

  // An empty list of values from the graph's arena, with room for `count`.
  Values NewValues(size_t count = 0) const;
  Values NewValues(std::initializer_list<Value> values) const;

  uint32_t AddClass(ClassInfo info);
  // The position of that element type in types(), added when it is not there yet.
  uint32_t TypeIndex(const MemberType& type);
  ObjectIndex Add(Object object);
  ObjectIndex AddString(std::string text) { return Add(StringObject{std::move(text)}); }

  const std::vector<ClassInfo>& classes() const { return classes_; }
  const std::vector<MemberType>& types() const { return types_; }
  const Objects& objects() const { return objects_; }
  Objects& objects() { return objects_; }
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
  // Null when the array's type is not in the graph.
  const MemberType* ElementTypeOf(const ArrayObject& array) const {
    return array.elementType < types_.size() ? &types_[array.elementType] : nullptr;
  }

  ObjectIndex root() const { return root_; }
  void SetRoot(ObjectIndex root) { root_ = root; }

 private:
  // The first block of an arena; kept, once its graph is gone, for the next graph of the thread.
  class Block {
   public:
    explicit Block(size_t size);
    Block(Block&& other) noexcept = default;
    Block& operator=(Block&&) = delete;
    ~Block();
    std::byte* data() const { return bytes_.get(); }
    size_t size() const { return size_; }

   private:
    std::unique_ptr<std::byte[]> bytes_;
    size_t size_ = 0;
  };

  // In this order, so that the objects go before the arena they live in, and the arena before its block.
  Block block_;
  std::unique_ptr<std::pmr::monotonic_buffer_resource> arena_;
  std::vector<ClassInfo> classes_;
  std::vector<MemberType> types_;
  Objects objects_;
  ObjectIndex root_ = 0;
};

}  // namespace platform::nrbf
