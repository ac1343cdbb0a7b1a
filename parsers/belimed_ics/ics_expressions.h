// The expression table of the ICS files: the file transport's marker line
// ahead of each file, and every other line whole (its fields are split by
// the handler).
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::belimed_ics {

enum LineId {
  kFileLine = 0,
  kMarkerLine = 1,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::belimed_ics
