#include "parsers/quorvane_regex/quorvane_expressions.h"

namespace kelo::parsers::quorvane {

namespace {

// One value column: a decimal number or a whole one. The device writes
// the decimal comma as well as the point; the handler reads both.
#define KELO_VALUE "(\\d+[.,]\\d+|\\d+)"
#define KELO_OPTIONAL "\\s*" KELO_VALUE "{0, 1}"
#define KELO_OPTIONAL_13                                                                                        \
  KELO_OPTIONAL KELO_OPTIONAL KELO_OPTIONAL KELO_OPTIONAL KELO_OPTIONAL KELO_OPTIONAL KELO_OPTIONAL KELO_OPTIONAL \
      KELO_OPTIONAL KELO_OPTIONAL KELO_OPTIONAL KELO_OPTIONAL KELO_OPTIONAL

constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*M(\\d{2})[^:]*:\\s*(.*)$", kIdentityLine},
    {"^\\s*S(\\d{2})\\s*(\\d{2}\\:\\d{2}\\:\\d{2})\\s*(.*)$", kStatusLine},
    // The code, the time and fourteen value columns, the first required.
    {"^\\s*D(\\d{2})\\s*(\\d{2}\\:\\d{2}\\:\\d{2})\\s*" KELO_VALUE "{1, 1}" KELO_OPTIONAL_13 "\\s*$", kSampleLine},
    {"^\\s*P(\\d{2})[^:]*:\\s*(.*)$", kProgramLine},
    {"^\\s*E(\\d{2})\\s*(\\d{2}\\:\\d{2}\\:\\d{2})?\\s*(.*)$", kEventLine},
    {"^\\s*T(\\d{2})\\s*(\\d{2}:\\d{2}:\\d{2})?\\s*(.*)$", kTextLine},
    {".*$", kOtherLine},
};

#undef KELO_OPTIONAL_13
#undef KELO_OPTIONAL
#undef KELO_VALUE

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::quorvane
