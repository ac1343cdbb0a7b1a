// CSpreadSheet: a small text table of rows of cells keyed by column, each
// column as wide as the widest line it has held, laid out with a separator
// between columns. Reference counted; a cell's text may hold several lines.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "corelib/system/managed_object.h"

class CSpreadSheet : public CManagedObject {
 public:
  CSpreadSheet() = default;

  // Grows the table to the row when needed; the text is split into its lines.
  void SetCell(std::size_t row, int column, const std::string& text);
  // The number of rows (the next free row index).
  std::size_t GetRowCount() const { return rows_.size(); }
  // The row's cells padded to their columns' widths and joined with the
  // separator, one line per line of its highest cell; empty outside the table.
  std::string FormatRow(std::size_t row) const;
  // The character repeated over each column's width, three times between
  // two columns (where the separator stands in a row).
  std::string FormatRule(char character) const;

 private:
  using Cell = std::vector<std::string>;

  std::vector<std::map<int, Cell>> rows_;
  // Only columns that held a character.
  std::map<int, std::size_t> widths_;
  std::string separator_ = " | ";
  char fill_ = ' ';
};
