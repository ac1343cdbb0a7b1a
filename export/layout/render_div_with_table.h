// CRenderDivWithTable: boxes in rows and columns. Every page body is one,
// and the stages build their blocks (title rows, value rows, audit rows) as
// small tables that they move into the page body while they still fit.
//
// Columns (rows) are sized from their cells: each is as wide (high) as the
// largest of its cells' minimums, of its largest fixed size and of its
// largest percentage of the space shared out; automatic columns (rows)
// then share what is left equally (the remainder of the division is not
// given out). Sizes only grow: a table keeps the largest size each column
// and row has been given, and adding cells never narrows a column. Each
// cell is given the full size of its column and row and aligns itself in
// it; cells beyond the inner rectangle are placed there all the same.
//
// Cells are measured once: setting a cell queues it, and sizing works on
// the queue (and brings row heights up to date only for new cells unless a
// column width changed). The inner border of the borders style is drawn as
// separators between cells; it counts once per column and row in the sizes.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "export/layout/render_div_base.h"
#include "export/layout/render_vector.h"

namespace kelo::layout {

class CRenderDivWithTable : public CRenderDivBase {
 public:
  // The measure of one column (row).
  class CValue {
   public:
    // Grows the size to n when n is larger; whether it grew.
    bool GrowSize(LONG n);
    // Adds n unless it is 0; whether anything was added.
    bool AddSize(LONG n);
    void ClearSize() { size_ = 0; }
    void ClearUnits() { by_unit_.clear(); }
    LONG GetSize() const { return size_; }
    LONG GetMinimum() const { return minimum_; }
    LONG GetPreferred() const { return preferred_; }
    // The cell whose size style asks most in that unit, or null.
    CRenderDivBase* GetCellForUnit(ULONG unit) const;

    // Takes the cell's minimum and preferred extent into this entry and
    // registers it under its unit.
    void Measure(CRenderDivBase* cell, CRenderTarget* target, bool horizontal);
    // Keeps the cell under its size unit (none counts as automatic) when no
    // cell is kept there yet or the kept one asks for less.
    void Register(CRenderDivBase* cell, bool horizontal);

   private:
    std::map<ULONG, kelo::corelib::CManagedObjectPtr<CRenderDivBase>> by_unit_;
    LONG minimum_ = 0;
    LONG preferred_ = 0;
    LONG size_ = 0;
  };

  // The columns or the rows of a table; entries are made when an index is
  // first used. The three sums are cached and recomputed after a change.
  class CValues {
   public:
    explicit CValues(bool horizontal) : horizontal_(horizontal) {}

    CValue& GetAt(int index);
    int GetCount() const { return static_cast<int>(entries_.size()); }
    void Measure(int index, CRenderTarget* target, CRenderDivBase* cell);
    void Register(int index, CRenderDivBase* cell) { GetAt(index).Register(cell, horizontal_); }
    // Grows one entry to n when n is larger; whether it grew.
    bool Grow(int index, LONG n);
    // Sizes every entry for the total to share (minimum, fixed and percent
    // sizes) and notes the automatic ones.
    bool ComputeSizes(LONG total);
    // Shares what the total leaves over equally among the automatic entries.
    bool DistributeSpace(LONG total);
    LONG GetTotalSize();
    LONG GetTotalMinimum();
    LONG GetTotalPreferred();
    bool IsTotalSizeStale() const { return total_size_ < 0; }
    void SetTotalSizeStale() { total_size_ = -1; }

   private:
    bool horizontal_;
    std::vector<CValue> entries_;
    std::vector<int> automatic_;
    // -1 while stale.
    LONG total_size_ = -1;
    LONG total_minimum_ = -1;
    LONG total_preferred_ = -1;
  };

  explicit CRenderDivWithTable(CRenderStyles* styles) : CRenderDivBase(styles) {}

  bool Layout(CRenderTarget* target) override;
  // The base drawing, the separators in the inner border, then every cell
  // row by row; false only when the table's own background refused.
  bool Draw(CRenderTarget* target) override;
  LONG GetPreferredWidth(CRenderTarget* target) override;
  LONG GetPreferredHeight(CRenderTarget* target) override;
  LONG GetMinWidth(CRenderTarget* target) override;
  LONG GetMinHeight(CRenderTarget* target) override;
  LONG GetWidth(CRenderTarget* target) override;
  LONG GetHeight(CRenderTarget* target) override;
  // What a trial sizing for that width (height) gives; the table's own
  // sizes do not change. The extent is shared out whole.
  LONG GetHeightForWidth(LONG width, CRenderTarget* target) override;
  virtual LONG GetWidthForHeight(LONG height, CRenderTarget* target);

  // Puts the cell at (row, column), making rows and places up to it, and
  // queues it for measuring; false for a null cell. With a target the table
  // is laid out at once; builders pass none.
  bool SetLine(int row, int column, CRenderDivBase* cell, CRenderTarget* target);
  // Null where there is no cell.
  CRenderDivBase* GetCell(int row, int column) const;
  int GetLineCount() const { return static_cast<int>(cells_.size()); }
  // The largest number of places any row has had.
  int GetColumnCount() const { return column_count_; }

  bool MeasureCells(CRenderTarget* target);

  // The page-break test: moves the cells of the block below this table's
  // rows when, with a target, the room left under them (at least 1) takes
  // the block's height at this table's width. False, moving nothing, when it
  // does not fit or the block is null (or this table); without a target it
  // always moves.
  // The block keeps its own references.
  bool AppendLines(CRenderDivWithTable* block, CRenderTarget* target);
  // The same across: the block's cells go to the right of the columns.
  bool AppendColumns(CRenderDivWithTable* block, CRenderTarget* target);

  // The row (column) is sized afresh from its cells at the next sizing: its
  // size is cleared and its cells registered, measured and (for a row) asked
  // their height again. It keeps its minimum and preferred extents.
  void InvalidateLine(int row);
  void InvalidateColumn(int column);

  CValues& GetColumns() { return columns_; }
  CValues& GetRows() { return rows_; }
  // The separators of the last layout.
  const std::vector<kelo::corelib::CManagedObjectPtr<CRenderVector>>& GetSeparators() const { return separators_; }

 private:
  using Place = std::pair<int, int>;  // (row, column)

  // Sizes columns and rows for the width and height to share. A trial
  // (sizing copies) leaves the table's queue of rows to bring up to date
  // alone, so that the real sizing still finds it.
  bool ComputeSizes(CRenderTarget* target, CValues& columns, CValues& rows, LONG width, LONG height, bool trial);
  // Puts every cell of the block at its place moved by the offsets.
  void MoveCells(const CRenderDivWithTable& block, int first_row, int first_column);
  // Sizes the table for its inner rectangle.
  bool SizeForInner(CRenderTarget* target);
  LONG InnerWidth() const { return InnerBorderWidth(styles_.Get()); }

  CValues columns_{true};
  CValues rows_{false};
  std::vector<std::vector<kelo::corelib::CManagedObjectPtr<CRenderDivBase>>> cells_;
  std::vector<Place> pending_measure_;
  std::vector<Place> pending_heights_;
  int column_count_ = 0;
  std::vector<kelo::corelib::CManagedObjectPtr<CRenderVector>> separators_;
};

}  // namespace kelo::layout
