// The process-data section ("0020.ProcessData") of a record: what the
// parser learns of the cycle itself.
#pragma once

#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format::process_data {

inline constexpr Section kSection = Section::ProcessData;

// The title line of the cycle's parameters.
inline constexpr CaptionField kTitle{3};
inline constexpr DateField kStart{4};
inline constexpr DateField kEnd{5};
inline constexpr SpanField kDuration{6};
// The stage code; the property's format lists the stage names, one a line,
// line n naming code n.
inline constexpr UnsignedField kStage{7};
// The charge (batch) number.
inline constexpr TextField kChargeNumber{8};
inline constexpr TextField kProgramName{9};
inline constexpr TextField kResult{10};
inline constexpr TextField kFaultText{11};

// The stage codes every stage-name list begins with.
enum StageCode : ULONG {
  kStageUnknown = 0,
  kStageCompleted = 1,
  kStageCancelled = 2,
  kStageRecording = 3,
};

}  // namespace kelo::record_format::process_data
