// PrintColumnBlocks: how the values and the audit trail fill a page: blocks
// side by side from left to right, each a bordered table as wide as its
// columns and as high as the page, holding the heading row and then the
// rows that fit. The next page begins again with the last row of the page
// before, so a reader finds the thread.
//
// Every page moves on: the first block of a page is placed even when it is
// too wide or its first row too tall (it then runs off the page, which is
// noted), and a page that placed a single row does not repeat it.
#pragma once

#include <functional>

#include "export/layout/print_hint_page_offset_map.h"
#include "export/layout/render_div_with_table.h"

namespace kelo::layout {

struct BlockRows {
  ULONG count = 0;
  // The heading row of every block; null: the block has none.
  std::function<kelo::corelib::CManagedObjectPtr<CRenderDivWithTable>()> header;
  // Row n; null ends the block.
  std::function<kelo::corelib::CManagedObjectPtr<CRenderDivWithTable>(ULONG n)> row;
  // Places the row under what the table holds; with `first` set also a row
  // that does not fit (noting the page). Whether it was placed.
  std::function<bool(CRenderDivWithTable* table, CRenderDivWithTable* row, bool first)> append;
  // The page runs over.
  std::function<void()> note_overflow;
};

// Fills the stage table from the page's start row (its hint); answers the
// stage result: 3 when the last row is placed, else 1 with the next page's
// hint set.
LONG PrintColumnBlocks(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page,
                       CPrintHintPageOffsetMap& hints, const BlockRows& rows);

}  // namespace kelo::layout
