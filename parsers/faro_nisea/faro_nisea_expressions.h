// The expression table of the Faro Nisea printout: keyword lines whose
// value is on the next line, date lines, sample lines and stage names.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::faro_nisea {

enum LineId {
  kOtherLine = 0,
  kHeaderLine = 1,
  kSerialLine = 2,
  kProgramLine = 3,
  kCycleNumberLine = 4,
  kCounterLine = 5,
  kStartLine = 6,
  kEndLine = 7,
  kDateTimeLine = 8,
  kSampleLine = 9,
  kOkLine = 11,
  kRuleLine = 12,  // 28 underscores: the end of the printout
  kStageLine = 13,
  kFailLine = 14,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::faro_nisea
