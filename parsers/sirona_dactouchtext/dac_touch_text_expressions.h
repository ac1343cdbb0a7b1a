// The expression table of the DAC Universal touch text log: the header,
// labelled lines in eight languages, the cycle-end line and timed lines.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::dac_touch_text {

enum LineId {
  kOtherLine = 0,
  kHeaderLine = 1,
  kDateLine = 2,
  kTimeLine = 3,
  kSerialLine = 4,
  kCycleLine = 5,
  kProgramLine = 6,
  kTimedLine = 7,
  kCycleEndLine = 8,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::dac_touch_text
