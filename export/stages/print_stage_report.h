// CPrintStageReport: the record's report (the device's printout) line by
// line in the fixed-pitch font, in bordered column blocks across the pages.
// A report stored with its lines in reverse order (property 4 = 1) is
// printed the right way round; the record itself is never changed for it.
// A page after the first begins with an empty line, then the first line not
// printed before.
#pragma once

#include <memory>

#include "export/layout/print_hint_page_offset_map.h"
#include "export/layout/print_stage_frame.h"
#include "export/stages/report_text.h"

namespace kelo::layout {

class CPrintStageReport : public CPrintStageFrame {
 public:
  using CPrintStageFrame::CPrintStageFrame;

  // Skipped without a report.
  LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) override;

 protected:
  // One line of the report.
  virtual kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildLine(CRenderTarget* target, const CString& line);

 private:
  // The report to print, read from the record on the first page.
  bool Prepare();
  // One block of lines from the offset; 2 when the report ended in it, 0
  // when it was placed and more follows, 1 when it does not fit beside the
  // blocks before it (the offset then stays).
  LONG PrintBlock(CRenderDivWithTable* area, CRenderTarget* target, ULONG page, ULONG& offset,
                  CRenderRectangle& free);

  CPrintHintPageOffsetMap hints_;
  bool prepared_ = false;
  std::unique_ptr<CReportText> report_;
};

}  // namespace kelo::layout
