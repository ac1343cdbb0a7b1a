/*
 * Maps line patterns to the line ids that the token assembly switches on.
 */
#include "parsers/faro_vapoorize/faro_vapoorize_expressions.h"

namespace kelo::parsers::faro_vapoorize {

namespace {

// Rows overlap, so special ones stand before general ones: "Cycle nr5" also fits the closing row
// and the last row, yet must give a cycle number.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*(?:SN)(.*)$", kSerialLine},
    {"^\\s*(?:Cycle\\s*nr)(\\d+)[_ ]*$", kCycleNumberLine},
    {"^\\s*(?:Start)\\s*(\\d+/\\d+/\\d+)$", kStartLine},
    {"^\\s*(.+)\\s(\\d+:\\d+:\\d+).*$", kStageLine},
    {"^\\s*(\\d+:\\d+:\\d+)\\s*;\\s*(\\d+[,.]\\d+)\\s*;\\s*(\\d+[,.]\\d+).*$", kSampleLine},
    {"^\\s*(?:Cycle)\\s+(.*)$", kClosingLine},
    {"^\\s*(?:Error)\\s+(.*)$", kErrorLine},
    {"^.*$", kOtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::faro_vapoorize
