// FillRows: how the properties and the routine-test records fill a page:
// an inner table with a grid of black lines, laid out in the page's room,
// takes rows one after the other while they fit.
#pragma once

#include <functional>

#include "export/layout/render_div_with_table.h"

namespace kelo::layout {

// What FillRows reports.
inline constexpr LONG kRowsPageFull = 1;
inline constexpr LONG kRowsDone = 2;

struct RowSource {
  // The next row, or null when none is left.
  std::function<kelo::corelib::CManagedObjectPtr<CRenderDivWithTable>()> next;
  // Places the row under what the table holds; whether it was placed. The
  // flag tells that it is the first row of the page (the stage then places
  // even a row taller than the page, so that it never comes back).
  std::function<bool(CRenderDivWithTable* table, CRenderDivWithTable* row, bool first)> append;
  // Puts the heading rows into the table before the rows; may be null.
  // False: there is nothing to print after all.
  std::function<bool(CRenderDivWithTable* table)> heading;
};

// A table as large as the stage table, put into it and laid out; its room
// is handed back through the rectangle.
kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> AddAreaTable(CRenderDivWithTable* stage_table, CRenderTarget* target,
                                                    CRenderRectangle& rectangle);

// Fills the box (the stage's full-page table) and answers kRowsDone when
// the rows ran out, else kRowsPageFull; `start` moves past the rows placed.
LONG FillRows(CRenderDivWithTable* box, CRenderTarget* target, const CRenderRectangle& rectangle, LONG& start,
              const RowSource& rows);

}  // namespace kelo::layout
