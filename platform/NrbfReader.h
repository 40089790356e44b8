#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/NrbfGraph.h"

namespace platform::nrbf {

// Bounds that keep a hostile file from costing more than a real saved game ever could.
struct ReadLimits {
  size_t maxDepth = 32;             // records nested inline in members
  size_t maxArrayLength = 1 << 18;  // elements of one array
  size_t maxTotalItems = 1 << 21;   // array elements and members over the whole graph
};

struct ReadResult {
  std::optional<Graph> graph;
  std::string error;       // why the bytes were refused
  size_t errorOffset = 0;  // where
  bool ok() const { return graph.has_value(); }
};

// Reads a whole record graph from untrusted bytes: every length is checked against the bytes
// left, every reference, library and class metadata must resolve, every value must fit its
// declared type, and anything outside the records the BinaryFormatter writes for plain
// classes (method calls, types-less class records, multi-dimensional arrays, decimals) is
// refused. Nothing may follow the end record. A value type of one primitive member written
// inline (an enumeration) comes back as a boxed value, not an object.
ReadResult Read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace platform::nrbf
