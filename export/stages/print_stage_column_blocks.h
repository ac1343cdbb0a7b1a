// CPrintStageColumnBlocks: the base of the stages that print a long table
// in column blocks across the pages (the measured values, the audit trail;
// column_blocks.h): it keeps the page hints and asks the subclass for the
// heading row and for row n.
#pragma once

#include "export/layout/print_hint_page_offset_map.h"
#include "export/layout/print_stage_frame.h"

namespace kelo::layout {

class CPrintStageColumnBlocks : public CPrintStageFrame {
 public:
  using CPrintStageFrame::CPrintStageFrame;

 protected:
  // Fills the stage table with the rows of the page; the stage's result.
  LONG PrintBlocks(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page, ULONG count);

  // The heading of every block; null: none.
  virtual kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildHeaderRow(CRenderTarget* target) = 0;
  // Row n; null ends the block.
  virtual kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildBlockRow(CRenderTarget* target, ULONG n) = 0;

 private:
  CPrintHintPageOffsetMap hints_;
};

}  // namespace kelo::layout
