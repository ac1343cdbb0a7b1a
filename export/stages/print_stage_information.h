// CPrintStageInformation: the last page of a process record: the software
// information (maker, program, modules).
#pragma once

#include "export/layout/print_stage_frame.h"

namespace kelo::layout {

class CPrintStageInformation : public CPrintStageFrame {
 public:
  using CPrintStageFrame::CPrintStageFrame;

  // Skipped without a record.
  LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) override;
};

}  // namespace kelo::layout
