// The expression table of the Getinge Pacs printout, German or English: page
// 1, the signature, the cycle's data, the column header of up to fifteen
// analog inputs and the sample lines under it, phases, faults and results.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::getinge {

enum PacsLineId {
  kPageOneLine = 0,
  kSignatureLine = 1,
  kDateLine = 2,
  kProcessStartLine = 3,
  kCounterLine = 5,
  kProgramLine = 6,
  kSampleLine = 7,
  kColumnHeaderLine = 8,
  kStopLine = 9,
  kFaultLine = 10,
  kSequenceHaltLine = 11,
  kEmergencyStopLine = 13,
  kPhaseLine = 14,
  kFinishedLine = 15,
  kProcessErrorLine = 16,
  kProcessOkLine = 17,
  kOtherLine = 18,
};

// Columns of a header and values of a sample line.
inline constexpr int kPacsColumns = 15;

std::span<const kelo::parsers::regex::ExpressionRow> PacsExpressions();

}  // namespace kelo::parsers::getinge
