// CSpreadSheet: a fixed-width text table of rows of cells in keyed columns,
// laid out line by line for a record's text.
//
// A cell is a list of lines: its text as one line, or, in a column with a
// wrap width, cut into lines no longer than that width (at the last space
// where there is one). A column is as wide as the widest cell it has held,
// at least its minimum width and, when it wraps, at most its wrap width;
// a row cell in a column with a unit counts the unit and a space as well.
// Widths count bytes, which are the characters of the texts' ANSI page.
// Only columns with a width above 0 are drawn, in ascending key order.
//
// Reference counted: tables are shared with the tokens' makers. Not
// thread-safe: one parser's thread uses a table.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "platform/base/wintypes.h"

namespace kelo::parsers {

class CSpreadSheet : public kelo::corelib::CManagedObject {
 public:
  // Row flags: a row drawn as a rule of "-", or as a line of spaces.
  static constexpr unsigned kRowRule = 1;
  static constexpr unsigned kRowBlank = 2;
  // Column flags.
  static constexpr unsigned kRightAligned = 1;
  static constexpr unsigned kNotPadded = 2;
  // The row index FormatRow draws the header row for.
  static constexpr long kHeaderRow = -1;
  // Rows a table may grow to: a row index beyond is refused rather than
  // filled with empty rows.
  static constexpr std::size_t kMaxRows = 1u << 16;

  // Row indexes are 0-based. Grows the table to the row when needed (new
  // rows empty and ordinary), stores the cell, makes the row an ordinary row
  // and widens the column. No text stores a cell without lines. False (and
  // nothing changed) for a negative row or one at kMaxRows or beyond.
  bool SetCell(long row, int column, const char* text);
  bool SetCellText(long row, int column, std::string_view text);
  // The text of the calling module's string table entry.
  bool SetCellId(long row, int column, UINT id);
  // The header row's cell, split as a row cell; widens the column.
  void SetHeader(int column, const char* text);
  void SetHeaderId(int column, UINT id);
  // Both widen the column from its header cell, once the header has cells.
  void SetMinWidth(int column, long width);
  void SetUnit(int column, const char* text);
  // Stored only: they act on cells set and rows drawn afterwards.
  void SetColumnFlags(int column, unsigned flags);
  void SetWrapWidth(int column, long width);
  // A negative row means the row after the last; grows the table as
  // SetCell does. False for a row at kMaxRows or beyond.
  bool SetRowFlags(unsigned flags, long row);

  std::size_t GetRowCount() const { return rows_.size(); }
  // True when the header row holds a cell.
  bool HasHeader() const { return !header_.empty(); }
  // The row's lines joined by CR LF; kHeaderRow draws the header. Empty for
  // any other row outside the table.
  std::string FormatRow(long row) const;
  // For each drawn column the character repeated its width, with three
  // copies of it between two columns (where the separator stands in a row).
  std::string RuleLine(char character) const;
  // Removes the rows and every column's width; the header cells, minimum
  // widths, units, flags, wrap widths, separator and fill character stay.
  void Clear();
  // Orders the rows by their cell in column 0: a row without one first, then
  // line by line, byte by byte, a cell that begins another before it. Rows
  // that compare equal keep their order.
  void SortRows();

 protected:
  void SetSeparatorText(std::string separator) { separator_ = std::move(separator); }
  void SetFill(char fill) { fill_ = fill; }

 private:
  using Cell = std::vector<std::string>;
  using Cells = std::map<int, Cell>;
  struct Row {
    Cells cells;
    unsigned flags = 0;
  };
  struct Column {
    long min_width = 0;
    std::string unit;
    unsigned flags = 0;
    long wrap_width = 0;
    bool has_width = false;  // the computed width below, once a cell set it
    std::size_t width = 0;
  };

  Cell SplitLines(int column, std::string_view text) const;
  bool StoreCell(long row, int column, Cell cell);
  bool GrowTo(long row);
  void Widen(int column, const Cell* cell, bool header_cell);
  void WidenFromHeader(int column);
  std::string Draw(const Cells& cells, bool header_row) const;

  std::vector<Row> rows_;
  Cells header_;
  std::map<int, Column> columns_;
  std::string separator_ = " | ";
  char fill_ = ' ';
};

}  // namespace kelo::parsers
