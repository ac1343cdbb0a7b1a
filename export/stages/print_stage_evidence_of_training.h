// CPrintStageEvidenceOfTraining: the body of an evidence of training: the
// two declaration texts in wrapped lines, a spacer, and the certificate
// information of the trained person.
#pragma once

#include "export/layout/print_stage_frame.h"

namespace kelo::layout {

class CPrintStageEvidenceOfTraining : public CPrintStageFrame {
 public:
  // String ids of the two texts and of the certificate caption.
  CPrintStageEvidenceOfTraining(CPrintSegment* main_header, CPrintSegment* footer, LONG first_text_id,
                                LONG second_text_id, LONG certificate_caption_id)
      : CPrintStageFrame(main_header, nullptr, footer),
        first_text_id_(first_text_id),
        second_text_id_(second_text_id),
        certificate_caption_id_(certificate_caption_id) {}

  // Skipped when neither a text nor the certificate gives a box.
  LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) override;

 private:
  const LONG first_text_id_;
  const LONG second_text_id_;
  const LONG certificate_caption_id_;
};

}  // namespace kelo::layout
