// CCalendarMatrix: the lanes of the renderer's layout.
#pragma once

#include <cstdint>
#include <vector>

namespace kelo::calendar {

// Lanes for the layout: rows are days or units, columns are lanes, cells
// hold item numbers from 1 (0 is free). A value that finds no free column
// gets a new one, so every item has a lane; reads outside the matrix
// answer 0 and writes outside it are dropped.
class CCalendarMatrix {
 public:
  CCalendarMatrix(int32_t rows, int32_t columns);
  virtual ~CCalendarMatrix() = default;

  int32_t GetRowCount() const { return static_cast<int32_t>(cells_.size()); }
  int32_t GetColumnCount() const { return columns_; }
  int32_t Get(int32_t row, int32_t column) const;
  void Set(int32_t row, int32_t column, int32_t value);
  // The first cell holding `value`, column by column and row by row
  // within a column; false (and -1, -1) without one.
  bool Find(int32_t value, int32_t* row, int32_t* column) const;
  // Whether every cell of `column` from first to last row holds 0 (rows
  // outside the matrix count as free).
  bool IsFree(int32_t column, int32_t first_row, int32_t last_row) const;
  // Writes `value` into the first column free from first to last row and
  // answers it; -1 when first > last.
  int32_t Occupy(int32_t value, int32_t first_row, int32_t last_row);

 private:
  void AddColumn();

  std::vector<std::vector<int32_t>> cells_;
  int32_t columns_;
};

}  // namespace kelo::calendar
