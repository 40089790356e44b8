#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/NrbfGraph.h"

namespace platform::nrbf {

// Writes the graph from its root the way the BinaryFormatter lays a graph out: a header,
// each library before the first class that needs it, every class's metadata once (later
// objects of the class point back to it), strings, value types and boxed values inline where
// they are first used, other objects queued and referenced, then the end record. Object ids count
// up from 1 for the root; value types written inline take negative ids.
// Empty when a value does not fit its declared type (a fault of the caller's graph).
std::optional<std::vector<uint8_t>> Write(const Graph& graph, std::string* error = nullptr);

}  // namespace platform::nrbf
