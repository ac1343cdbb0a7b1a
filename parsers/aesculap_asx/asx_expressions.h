// The expression table of the Aesculap Sterimax printout: rules, the
// header, and labelled lines in four languages.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::asx {

enum LineId {
  kOtherLine = 0,
  kRuleLine = 1,
  kHeaderLine = 2,
  kDeviceIdLine = 3,
  kTimeLine = 4,
  kCounterLine = 5,
  kProgramLine = 6,
  kEndTimeLine = 7,
  kSterilisationLine = 8,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::asx
