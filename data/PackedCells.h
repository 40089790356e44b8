#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "foundation/CsvReader.h"

// Reading the cells that carry inner structure with separators of their own ("#", "@", "$", "&", "!", "^").

// A cell's text without the carriage return that ends the last cell of a row saved with CR LF.
std::string_view PackedCellText(CsvReader& reader, size_t cell);

// The parts of a packed piece, or a load failure when it has fewer than `count`.
bool SplitPackedFields(CsvReader& reader, size_t cell, std::string_view piece, char separator, size_t count,
                       std::vector<std::string_view>& fields);

// A list of integers separated by `separator`; an empty cell gives an empty list.
std::vector<int> PackedIntList(CsvReader& reader, size_t cell, char separator);
