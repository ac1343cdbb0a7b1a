// CPrintStageFrame: the base of the stages of the print layout. On every
// page it stacks, in the page body, the stage's main header, its
// sub-header, a full-width stage table that takes the height the other
// rows leave, and its footer; then it lets the stage fill the stage table
// (PrintBody). The segments build their boxes anew on every page.
//
// Rows that do not fit: a stage asks the table whether a row still fits
// below what it holds (AppendRow). A row that does not fit even as the
// first row a stage places on a page would never fit on any page, and the
// stage would come back to it page after page; AppendRow places such a row
// all the same, where it runs off the bottom of the stage table (the part
// below the page is lost), and notes the page on the process as
// overflowing, which the page loop reports.
#pragma once

#include "export/layout/print_segment.h"
#include "export/layout/print_stage.h"

namespace kelo::layout {

class CPrintStageFrame : public CPrintStage {
 public:
  // Each segment may be null and is retained.
  CPrintStageFrame(CPrintSegment* main_header, CPrintSegment* sub_header, CPrintSegment* footer)
      : main_header_(main_header), sub_header_(sub_header), footer_(footer) {}

  LONG Print(CRenderDivWithTable* body, CRenderTarget* target, ULONG page) override;
  // Fills the stage table, already placed in the page body and laid out, with
  // what fits; answers the stage's result word.
  virtual LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) = 0;

 protected:
  // Moves the row's cells below what the table holds when they fit
  // (CRenderDivWithTable::AppendLines). When they do not and the row is the
  // first the stage places on this page, they are moved all the same and
  // the page is noted as overflowing. Whether the row was placed.
  bool AppendRow(CRenderDivWithTable* table, CRenderDivWithTable* row, CRenderTarget* target, ULONG page,
                 bool first_on_page);

 private:
  kelo::corelib::CManagedObjectPtr<CPrintSegment> main_header_;
  kelo::corelib::CManagedObjectPtr<CPrintSegment> sub_header_;
  kelo::corelib::CManagedObjectPtr<CPrintSegment> footer_;
};

}  // namespace kelo::layout
