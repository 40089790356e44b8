#include "data/TableRows.h"

#include <string>

bool RequireCells(CsvReader& reader, size_t count) {
  if (reader.CellCount() >= count) return true;
  reader.FailRow("the row has " + std::to_string(reader.CellCount()) + " cells, the table needs " +
                 std::to_string(count));
  return false;
}

std::vector<std::string_view> SplitParts(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    size_t cut = text.find(separator);
    parts.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return parts;
}
