#include "foundation/CsvReader.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

bool IsNumberSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimNumberSpace(std::string_view text) {
  while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars takes no leading '+'.
std::string_view DropPlus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\r') {
      quoted += "\\r";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

std::vector<CsvRow> SplitCsv(std::string_view text, bool keepSingleFieldLines) {
  std::vector<CsvRow> rows;
  size_t start = 0;
  int line = 1;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    if (line > 1) {
      CsvRow row;
      row.line = line;
      size_t fieldStart = 0;
      while (true) {
        size_t comma = content.find(',', fieldStart);
        if (comma == std::string_view::npos) {
          row.fields.emplace_back(content.substr(fieldStart));
          break;
        }
        row.fields.emplace_back(content.substr(fieldStart, comma - fieldStart));
        fieldStart = comma + 1;
      }
      if (row.fields.size() > 1 || keepSingleFieldLines) rows.push_back(std::move(row));
    }
    if (end == text.size()) break;
    start = end + 1;
    ++line;
  }
  return rows;
}

std::optional<int> ParseCsvInt(std::string_view text) {
  text = DropPlus(TrimNumberSpace(text));
  if (text.empty()) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseCsvFloat(std::string_view text) {
  text = DropPlus(TrimNumberSpace(text));
  if (text.empty()) return std::nullopt;
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

CsvReader::CsvReader(std::string table) : table_(std::move(table)) {
  std::optional<std::string> text = engine::LoadText("Datas/" + table_);
  if (!text) {
    error_ = "table " + table_ + ": resource \"Datas/" + table_ + "\" not found";
    return;
  }
  rows_ = SplitCsv(*text);
}

CsvReader::CsvReader(std::string table, std::vector<CsvRow> rows)
    : table_(std::move(table)), rows_(std::move(rows)) {}

bool CsvReader::Next() {
  if (!Ok() || next_ >= rows_.size()) {
    current_ = nullptr;
    return false;
  }
  current_ = &rows_[next_++];
  return true;
}

int CsvReader::Line() const {
  return current_ ? current_->line : 0;
}

size_t CsvReader::CellCount() const {
  return current_ ? current_->fields.size() : 0;
}

const CsvRow& CsvReader::Row() const {
  static const CsvRow none;
  return current_ ? *current_ : none;
}

std::string CsvReader::Where() const {
  if (!current_) return "table " + table_;
  return "table " + table_ + ", line " + std::to_string(current_->line);
}

const std::string* CsvReader::Cell(size_t cell) {
  if (!Ok()) return nullptr;
  if (!current_) {
    FailRow("a cell was read with no current row");
    return nullptr;
  }
  if (cell >= current_->fields.size()) {
    Fail(cell, "missing cell (the row has " + std::to_string(current_->fields.size()) + ")");
    return nullptr;
  }
  return &current_->fields[cell];
}

int CsvReader::Int(size_t cell) {
  const std::string* text = Cell(cell);
  return text ? ParseInt(*text, cell) : 0;
}

float CsvReader::Float(size_t cell) {
  const std::string* text = Cell(cell);
  return text ? ParseFloat(*text, cell) : 0.0f;
}

float CsvReader::Hundredths(size_t cell) {
  return static_cast<float>(Int(cell)) / 100.0f;
}

bool CsvReader::Bool(size_t cell) {
  return Int(cell) == 1;
}

const std::string& CsvReader::String(size_t cell) {
  const std::string* text = Cell(cell);
  return text ? *text : EmptyText();
}

std::vector<int> CsvReader::IntList(size_t cell, char separator) {
  std::vector<int> values;
  const std::string* text = Cell(cell);
  if (!text || text->empty()) return values;
  std::string_view rest = *text;
  while (Ok()) {
    size_t cut = rest.find(separator);
    values.push_back(ParseInt(rest.substr(0, cut), cell));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  if (!Ok()) values.clear();
  return values;
}

int CsvReader::ParseInt(std::string_view part, size_t cell) {
  if (!Ok()) return 0;
  std::optional<int> value = ParseCsvInt(part);
  if (!value) {
    Fail(cell, Quoted(part) + " is not an integer");
    return 0;
  }
  return *value;
}

float CsvReader::ParseFloat(std::string_view part, size_t cell) {
  if (!Ok()) return 0.0f;
  std::optional<float> value = ParseCsvFloat(part);
  if (!value) {
    Fail(cell, Quoted(part) + " is not a number");
    return 0.0f;
  }
  return *value;
}

void CsvReader::Fail(size_t cell, std::string_view reason) {
  if (!Ok()) return;
  error_ = Where() + ", cell " + std::to_string(cell) + ": " + std::string(reason);
}

void CsvReader::FailRow(std::string_view reason) {
  if (!Ok()) return;
  error_ = Where() + ": " + std::string(reason);
}

bool CsvReader::Finish() const {
  if (Ok()) return true;
  engine::LogError(error_);
  return false;
}
