// The expression table of the Smeg steriliser printout: labelled lines in
// five languages, then time-stamped process lines.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::smeg_smg {

enum LineId {
  kOtherLine = 0,
  kUserLine = 1,
  kSerialLine = 2,
  kProgramLine = 3,
  kCounterLine = 4,
  kBeginLine = 5,
  kEndLine = 6,
  kSterilisationLine = 7,
  kVacuumTestLine = 8,
  kAlarmLine = 9,
  kProcessLine = 10,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::smeg_smg
