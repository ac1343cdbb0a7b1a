// The expression table of the maker's line format: a letter that says what
// the line is, a two-digit code, and the line's values.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::quorvane {

enum LineId {
  kOtherLine = 0,
  kIdentityLine = 1,  // M: identity and start
  kStatusLine = 2,    // S: status, stages, the end of the cycle
  kSampleLine = 3,    // D: sensor samples
  kProgramLine = 4,   // P: program and counter
  kEventLine = 5,     // E
  kTextLine = 6,      // T
};

// Groups of a sample line: code, time, then the value columns.
inline constexpr int kFirstValueGroup = 3;
inline constexpr int kValueColumns = 14;

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::quorvane
