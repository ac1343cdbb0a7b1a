#include "export/stages/print_stage_column_blocks.h"

#include "export/layout/print_process.h"
#include "export/stages/column_blocks.h"

namespace kelo::layout {

LONG CPrintStageColumnBlocks::PrintBlocks(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page,
                                          ULONG count) {
  BlockRows rows;
  rows.count = count;
  rows.header = [&] { return BuildHeaderRow(target); };
  rows.row = [&](ULONG n) { return BuildBlockRow(target, n); };
  rows.append = [&](CRenderDivWithTable* table, CRenderDivWithTable* row, bool first) {
    return AppendRow(table, row, target, page, first);
  };
  rows.note_overflow = [&] { GetProcess()->NoteOverflow(page); };
  return PrintColumnBlocks(stage_table, target, page, hints_, rows);
}

}  // namespace kelo::layout
