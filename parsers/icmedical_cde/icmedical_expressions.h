// The expression table of the IC Medical CDE answers: the echoed requests,
// date lines, and labelled lines in seven languages.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::icmedical {

enum LineId {
  kOtherLine = 0,
  kActualValuesRequest = 1,
  kLogRequest = 2,
  kDateLine = 3,
  kCycleNumberLine = 4,
  kUnitNumberLine = 5,
  kChamberTemperatureLine = 6,
  kHeatingTemperatureLine = 7,
  kClearWaterLine = 8,
  kAfterTabletLine = 9,
  kAfterDisinfectionLine = 10,
  kResultLine = 11,
  kErrorLine = 12,
  kLabelledLine = 13,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::icmedical
