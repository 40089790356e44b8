#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of a game table: its fields and its 1-based line number in the file (the header is line 1).
struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};

// Splits table text: LF only (a CR stays in the last field), the header line is dropped, no quoting
// or trimming. A line with a single field (no comma, blank lines included) is dropped unless
// keepSingleFieldLines.
std::vector<CsvRow> SplitCsv(std::string_view text, bool keepSingleFieldLines = false);

// Strict number reading shared by every table: optional surrounding white space (tab, LF, VT, FF,
// CR, space; so the CR that ends a row is accepted) and an optional sign; the value must fit.
std::optional<int> ParseCsvInt(std::string_view text);
// A finite decimal number ("1.5", "-2", "3e2").
std::optional<float> ParseCsvFloat(std::string_view text);

// Reads one game table row by row and stops at the first bad cell with an error that names the
// table, the line and the cell, so a catalogue loader can refuse its data with a clear log line.
//
//   CsvReader reader("Role");                  // the resource "Datas/Role"; missing is an error
//   while (reader.Next()) {
//     RoleData row;
//     row.roleId = reader.Int(0);              // cells are counted from 0
//     row.roleName = reader.String(1);
//     row.liliangUp = reader.Hundredths(19);   // integer cell / 100 as a float
//     std::vector<int> ids = reader.IntList(5, '#');   // empty cell: empty list
//     int level = reader.ParseInt(part, 4);    // a piece of cell 4 split by the loader
//     if (!reader.Ok()) break;                 // do not keep a half-read row
//     if (known(row.roleId)) { reader.Fail(0, "repeated id"); break; }
//     ...
//   }
//   return reader.Finish();                    // false (and one error logged) on any failure
//
// After an error every read returns 0, false or the empty text and Next() returns false.
class CsvReader {
 public:
  explicit CsvReader(std::string table);
  // Reads rows that are already split (tests, tables from elsewhere).
  CsvReader(std::string table, std::vector<CsvRow> rows);

  // Moves to the next row; false at the end or after an error.
  bool Next();

  const std::string& Table() const { return table_; }
  size_t RowCount() const { return rows_.size(); }
  // The current row's line number and cell count.
  int Line() const;
  size_t CellCount() const;
  const CsvRow& Row() const;

  int Int(size_t cell);
  float Float(size_t cell);
  float Hundredths(size_t cell);
  // True when the cell holds the integer 1.
  bool Bool(size_t cell);
  const std::string& String(size_t cell);
  // The cell split at separator, each part an integer; an empty cell gives an empty list.
  std::vector<int> IntList(size_t cell, char separator);
  // A piece of a cell's inner structure; an error names the cell and quotes the piece.
  int ParseInt(std::string_view part, size_t cell);
  float ParseFloat(std::string_view part, size_t cell);

  // Records a loader's own failure at a cell (a repeated id, an unknown enumeration value).
  void Fail(size_t cell, std::string_view reason);
  // Records a failure of the whole current row (or of the table when there is no current row).
  void FailRow(std::string_view reason);

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  // Logs the error, if any, and returns Ok().
  bool Finish() const;

 private:
  const std::string* Cell(size_t cell);
  std::string Where() const;

  std::string table_;
  std::vector<CsvRow> rows_;
  size_t next_ = 0;
  const CsvRow* current_ = nullptr;
  std::string error_;
};
