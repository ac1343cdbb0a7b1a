// The expression tables of the SteelCo washer printouts: the DS50's English
// report and the DRS50's report framed by a line of asterisks.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::steelco {

enum Ds50LineId {
  kDs50OtherLine = 0,
  kDs50OperatorLine = 1,
  kDs50EndLine = 2,
  kDs50ProgramLine = 3,
  kDs50RecordLine = 4,
  kDs50StartLine = 5,
  kDs50TimeLine = 6,
};

enum Drs50LineId {
  kDrs50OtherLine = 0,
  kDrs50AsteriskLine = 1,
  kDrs50EndLine = 2,
  kDrs50MachineLine = 3,
  kDrs50RecordLine = 4,
  kDrs50StartLine = 5,
  kDrs50StopLine = 6,
  kDrs50TimeLine = 7,
};

std::span<const kelo::parsers::regex::ExpressionRow> Ds50Expressions();
std::span<const kelo::parsers::regex::ExpressionRow> Drs50Expressions();

}  // namespace kelo::parsers::steelco
