#include "platform/NrbfWriter.h"

#include "platform/NrbfRecordWriter.h"

namespace platform::nrbf {
namespace {

class GraphWriter {
 public:
  explicit GraphWriter(const Graph& graph)
      // About a dozen bytes an object in a saved game; growing from empty would copy it ten times.
      : graph_(graph), out_(graph.classes().size(), 16 * graph.size() + 64), ids_(graph.size(), 0) {
    memberPrimitives_.reserve(graph.classes().size());
    for (const ClassInfo& info : graph.classes()) {
      std::vector<PrimitiveType>& members = memberPrimitives_.emplace_back();
      for (const MemberType& type : info.memberTypes)
        members.push_back(type.binaryType == BinaryType::Primitive ? type.primitiveType
                                                                   : PrimitiveType::Null);
    }
  }

  std::optional<std::vector<uint8_t>> Run(std::string* error) {
    if (graph_.root() >= graph_.size()) out_.Fail("the root is not in the graph");
    if (out_.failed()) return out_.Finish(error);
    ObjectIndex root = graph_.root();
    ids_[root] = out_.NewId();
    out_.Header(ids_[root]);
    queue_.reserve(graph_.size());
    queue_.push_back(root);
    for (size_t next = 0; next < queue_.size() && !out_.failed(); ++next)
      WriteObject(queue_[next], ids_[queue_[next]]);
    out_.End();
    return out_.Finish(error);
  }

 private:
  void WriteObject(ObjectIndex index, int32_t id) {
    const Object& object = graph_.objects()[index];
    if (const auto* text = std::get_if<StringObject>(&object)) {
      out_.String(id, text->text);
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
      return out_.Fail("class " + info.name + " has values that do not match its members");
    }
    out_.ClassStart(object.classIndex, info, id);
    for (size_t i = 0; i < members.size(); ++i) WriteMember(members[i], object.values[i]);
  }

  // Inline, as its own value type object would be.
  void WriteBoxed(const Value& value) {
    uint32_t classIndex = value.boxedClass();
    if (classIndex >= graph_.classes().size())
      return out_.Fail("a boxed value of a class the graph does not hold");
    const std::vector<PrimitiveType>& members = memberPrimitives_[classIndex];
    if (members.size() != 1 || members[0] != value.primitiveType())
      return out_.Fail("a boxed value that does not fit its class " + graph_.classes()[classIndex].name);
    out_.ClassStart(classIndex, graph_.classes()[classIndex], -out_.NewId());
    out_.Primitive(value.primitiveType(), value.bits());
  }

  // `primitive` is the member's declared primitive type, Null for a member of any other type.
  void WriteMember(PrimitiveType primitive, const Value& value) {
    if (primitive == PrimitiveType::Null) return WriteRecordValue(value);
    if (value.kind() != Value::Kind::Primitive || value.primitiveType() != primitive)
      return out_.Fail("a primitive member holds a value of another type");
    out_.Primitive(primitive, value.bits());
  }

  // A value in a member or array slot whose declared type is not a primitive.
  void WriteRecordValue(const Value& value) {
    switch (value.kind()) {
      case Value::Kind::Null:
        return out_.Null();
      case Value::Kind::Primitive:
        return out_.TypedPrimitive(value.primitiveType(), value.bits());
      case Value::Kind::Object:
        return WriteLink(value.object());
      case Value::Kind::Boxed:
        return WriteBoxed(value);
    }
  }

  void WriteLink(ObjectIndex index) {
    if (index >= graph_.size()) return out_.Fail("a value points outside the graph");
    if (ids_[index] != 0) return out_.Reference(ids_[index]);
    const Object& object = graph_.objects()[index];
    if (std::holds_alternative<StringObject>(object)) {
      ids_[index] = out_.NewId();
      return WriteObject(index, ids_[index]);
    }
    if (const auto* inlineClass = std::get_if<ClassObject>(&object); inlineClass && inlineClass->valueType) {
      if (++inlineDepth_ > kMaxInlineDepth) return out_.Fail("value types nest too deeply");
      WriteClass(*inlineClass, -out_.NewId());
      --inlineDepth_;
      return;
    }
    ids_[index] = out_.NewId();
    queue_.push_back(index);
    out_.Reference(ids_[index]);
  }

  void WriteArray(const ArrayObject& array, int32_t id) {
    const MemberType* element = graph_.ElementTypeOf(array);
    if (!element) return out_.Fail("an array's element type is not in the graph");
    switch (array.kind) {
      case ArrayKind::SinglePrimitive:
        out_.PrimitiveArrayStart(id, element->primitiveType, array.items.size());
        return WritePrimitiveItems(array, element->primitiveType);
      case ArrayKind::SingleObject:
      case ArrayKind::SingleString:
        out_.ObjectArrayStart(id, array.kind == ArrayKind::SingleString, array.items.size());
        return WriteRecordItems(array);
      case ArrayKind::Binary:
        out_.BinaryArrayStart(id, *element, array.items.size());
        if (element->binaryType == BinaryType::Primitive)
          return WritePrimitiveItems(array, element->primitiveType);
        return WriteRecordItems(array);
    }
  }

  void WritePrimitiveItems(const ArrayObject& array, PrimitiveType type) {
    for (const Value& item : array.items) {
      if (item.kind() != Value::Kind::Primitive || item.primitiveType() != type)
        return out_.Fail("a primitive array holds a value of another type");
      out_.Primitive(type, item.bits());
    }
  }

  void WriteRecordItems(const ArrayObject& array) {
    size_t nulls = 0;
    for (const Value& item : array.items) {
      if (item.IsNull()) {
        ++nulls;
        continue;
      }
      out_.Nulls(nulls);
      nulls = 0;
      WriteRecordValue(item);
    }
    out_.Nulls(nulls);
  }

  static constexpr int kMaxInlineDepth = 64;

  const Graph& graph_;
  RecordWriter out_;
  std::vector<int32_t> ids_;                                  // 0 until the object has an id
  std::vector<std::vector<PrimitiveType>> memberPrimitives_;  // per class, as WriteMember takes them
  // Objects to write, in the order their ids were given; the writer works through it front to back.
  std::vector<ObjectIndex> queue_;
  int inlineDepth_ = 0;
};

}  // namespace

std::optional<std::vector<uint8_t>> Write(const Graph& graph, std::string* error) {
  return GraphWriter(graph).Run(error);
}

}  // namespace platform::nrbf
