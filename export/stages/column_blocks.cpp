#include "export/stages/column_blocks.h"

#include "export/layout/print_result.h"
#include "export/stages/cell_style.h"
#include "export/stages/row_filler.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// One block from row `start` on; 0 when it was placed (start moves past its
// rows), kPrintPageFull when it does not fit beside the blocks before it.
LONG PrintBlock(CRenderDivWithTable* area, CRenderTarget* target, ULONG& start, CRenderRectangle& free,
                const BlockRows& rows) {
  const ULONG entry = start;
  const bool first_block = area->GetColumnCount() == 0;
  auto styles = MakeStyles(target, CellStyle().FitWidth().Height(100.0, kUnitPercent));
  styles->SetBorders(MakeLineBorders(true, true));
  auto block = MakeManaged<CRenderDivWithTable>(styles);
  block->Render(target, free);

  CManagedObjectPtr<CRenderDivWithTable> header = rows.header();
  const bool headed = header && rows.append(block, header, first_block);
  // The first block takes its rows even when it is too wide.
  if (headed && (first_block || block->GetMinWidth(target) <= free.GetWidth())) {
    for (ULONG n = start; n < rows.count; ++n) {
      CManagedObjectPtr<CRenderDivWithTable> row = rows.row(n);
      if (!row || !rows.append(block, row, first_block && start == entry)) break;
      ++start;
    }
  }
  const LONG width = block->GetMinWidth(target);
  if (width > free.GetWidth()) {
    if (!first_block || start == entry) {
      start = entry;
      return kPrintPageFull;
    }
    rows.note_overflow();
  }
  area->SetLine(0, area->GetColumnCount(), block, nullptr);
  free.OffsetLeft(width);
  return 0;
}

}  // namespace

LONG PrintColumnBlocks(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page,
                       CPrintHintPageOffsetMap& hints, const BlockRows& rows) {
  const ULONG page_start = static_cast<ULONG>(hints.GetOrInsert(page, 0, true));
  ULONG start = page_start;
  CRenderRectangle free;
  CManagedObjectPtr<CRenderDivWithTable> area = AddAreaTable(stage_table, target, free);
  LONG block = 0;
  do {
    block = PrintBlock(area, target, start, free, rows);
  } while (block != kPrintPageFull && start < rows.count);
  area->Layout(target);
  if (start >= rows.count) return kPrintPageFull | kPrintStageFinished;
  const ULONG next = start > page_start + 1 ? start - 1 : start;
  hints.Set(page + 1, static_cast<LONG>(next), true);
  return kPrintPageFull;
}

}  // namespace kelo::layout
