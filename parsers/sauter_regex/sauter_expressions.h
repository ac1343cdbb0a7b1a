// The expression table of the Sauter printout: German and French labels as
// alternatives of one row, searched anywhere in a line of 40 bytes.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::sauter {

enum LineId {
  kOtherLine = 0,
  kHeaderLine = 1,
  kFinishedLine = 2,
  kFaultLine = 3,
  kDeviceLine = 4,
  kProgramLine = 5,
  kStartTimeLine = 6,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::sauter
