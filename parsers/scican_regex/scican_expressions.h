// The expression table of the SciCan Hydrim printout: German upper-case
// abbreviated labels, searched anywhere in the line.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::scican {

enum LineId {
  kOtherLine = 0,
  kModelLine = 1,
  kWaterLine = 2,  // water consumption: the end of the printout
  kStartLine = 3,
  kDeviceLine = 4,
  kCounterLine = 5,
  kDurationLine = 6,
  kAbortedLine = 7,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::scican
