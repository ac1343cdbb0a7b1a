// The expression table of the Faro receipt printout and the receipt
// printer's control codes that are removed before lines are cut.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers {
class CParseFilterPrinter;
}  // namespace kelo::parsers

namespace kelo::parsers::faro {

enum LineId {
  kOtherLine = 0,
  kSerialLine = 1,
  kProgramLine = 2,
  kCycleNumberLine = 3,
  kCounterLine = 4,
  kStartLine = 5,
  kEndLine = 6,
  kDateTimeLine = 7,
  kSampleLine = 8,
  kTimeLine = 9,
  kOkLine = 10,
  kRuleLine = 11,  // twenty dashes: the end of the printout
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

// Enters the printer's codes and sequences into the filter.
void AddPrinterCodes(CParseFilterPrinter& filter);

}  // namespace kelo::parsers::faro
