#include "data/PackedCells.h"

#include <string>

#include "data/TableRows.h"

std::string_view PackedCellText(CsvReader& reader, size_t cell) {
  std::string_view text = reader.String(cell);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

bool SplitPackedFields(CsvReader& reader, size_t cell, std::string_view piece, char separator, size_t count,
                       std::vector<std::string_view>& fields) {
  fields = SplitParts(piece, separator);
  if (fields.size() >= count) return true;
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about `"\"" + std::string(...)` at -O2.
  std::string message = "\"";
  message += piece;
  message += "\" has " + std::to_string(fields.size()) + " fields separated by '" + separator + "', " +
             std::to_string(count) + " expected";
  reader.Fail(cell, message);
  return false;
}

std::vector<int> PackedIntList(CsvReader& reader, size_t cell, char separator) {
  std::vector<int> values;
  std::string_view text = PackedCellText(reader, cell);
  if (!reader.Ok() || text.empty()) return values;
  for (std::string_view part : SplitParts(text, separator)) {
    values.push_back(reader.ParseInt(part, cell));
    if (!reader.Ok()) return {};
  }
  return values;
}
