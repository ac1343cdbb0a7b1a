// The expression table of the Tuttnauer cycle report: label, colon, value,
// each label spelt in every language the devices print.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::tuttnauer {

enum LineId {
  kFreeLine = 0,
  kSerialLine = 1,
  kProgramLine = 2,
  kBatchLine = 3,
  kStartLine = 4,
  kEndLine = 5,
  kResultLine = 6,
  kErrorCodeLine = 7,
  kEndOfReportLine = 8,
  kHeaderLine = 9,
  kRuleLine = 10,  // 39 "="
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::tuttnauer
