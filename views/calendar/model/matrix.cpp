/*
 * Keeps a grid of item numbers in which a layout reserves lanes, each row being a vector of equal
 * length. Occupy does the main work: it tests columns from the left with IsFree, adds one through
 * AddColumn when none fits, and fills the rows.
 */
#include "views/calendar/model/matrix.h"

#include <algorithm>

namespace kelo::calendar {

CCalendarMatrix::CCalendarMatrix(int32_t rows, int32_t columns)
    : cells_(static_cast<std::size_t>(std::max(rows, 0)),
             std::vector<int32_t>(static_cast<std::size_t>(std::max(columns, 0)), 0)),
      columns_(std::max(columns, 0)) {}

int32_t CCalendarMatrix::Get(int32_t row, int32_t column) const {
  if (row < 0 || row >= GetRowCount() || column < 0 || column >= columns_) return 0;
  return cells_[row][column];
}

void CCalendarMatrix::Set(int32_t row, int32_t column, int32_t value) {
  if (row < 0 || row >= GetRowCount() || column < 0 || column >= columns_) return;
  cells_[row][column] = value;
}

bool CCalendarMatrix::Find(int32_t value, int32_t* row, int32_t* column) const {
  *row = -1;
  *column = -1;
  // Columns form the outer loop, so the leftmost lane wins even when a higher row holds the value
  // further right.
  for (int32_t c = 0; c < columns_; ++c) {
    for (int32_t r = 0; r < GetRowCount(); ++r) {
      if (cells_[r][c] == value) {
        *row = r;
        *column = c;
        return true;
      }
    }
  }
  return false;
}

bool CCalendarMatrix::IsFree(int32_t column, int32_t first_row, int32_t last_row) const {
  for (int32_t r = first_row; r <= last_row; ++r) {
    if (Get(r, column) != 0) return false;
  }
  return true;
}

// Occupying rows 0-1, then 1-2, then row 2 answers 0, 1 and 0, as the third finds column 0 free
// again.
int32_t CCalendarMatrix::Occupy(int32_t value, int32_t first_row, int32_t last_row) {
  if (first_row > last_row) return -1;
  int32_t column = 0;
  while (column < columns_ && !IsFree(column, first_row, last_row)) ++column;
  if (column == columns_) AddColumn();
  for (int32_t r = first_row; r <= last_row; ++r) Set(r, column, value);
  return column;
}

void CCalendarMatrix::AddColumn() {
  // Rows and columns_ grow together, since the bounds checks rely on columns_ alone.
  for (auto& row : cells_) row.push_back(0);
  ++columns_;
}

}  // namespace kelo::calendar
