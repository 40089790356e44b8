#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "foundation/CsvReader.h"

// Fails the current row when it has fewer cells than the table needs; true when it has enough.
bool RequireCells(CsvReader& reader, size_t count);

// The pieces of a cell between separators: "a##b" gives "a", "", "b"; the empty text gives one
// empty piece. The pieces point into text.
std::vector<std::string_view> SplitParts(std::string_view text, char separator);

// Fails the current row at cell when an id was already loaded; true when it is new.
template <class Map>
bool RequireNewId(CsvReader& reader, const Map& loaded, int id, size_t cell = 0) {
  if (!loaded.contains(id)) return true;
  reader.Fail(cell, "repeated id " + std::to_string(id));
  return false;
}
