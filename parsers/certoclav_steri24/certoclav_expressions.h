// The expression table of the CertoClav Steri24: comma-separated report
// lines, and the labelled lines and sample lines of its printout.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::certoclav {

enum LineId {
  kOtherLine = 0,
  kReportLine = 1,
  kCounterLine = 2,
  kDateLine = 3,
  kProgramLine = 4,
  kSerialLine = 5,
  kTimeLine = 6,
  kResultLine = 7,
  kCancelLine = 8,
  kSampleLine = 9,
  kEndTimeLine = 10,
  kVacuumTestLine = 11,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::certoclav
