// The expression table of the TBT PlusTeam printout: model, date, program
// and signature lines, the asterisk block of a failure and stage lines.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::tbt {

enum LineId {
  kUnmatchedLine = 0,
  kAnyLine = 1,
  kModelLine = 2,
  kDateLine = 3,
  kProgramLine = 4,
  kSignatureLine = 5,
  kAsteriskLine = 6,
  kStageLine = 7,
  kProgramNumberLine = 8,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::tbt
