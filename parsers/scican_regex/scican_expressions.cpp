/*
 * Holds the table that pairs each pattern of the printout with the line id the assembly switches
 * on.
 */
#include "parsers/scican_regex/scican_expressions.h"

namespace kelo::parsers::scican {

namespace {

// The catch-all fits any line, even an empty one, so it stays last; a new pattern goes above it.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"\\s*(?:HYDRIM\\s*C51wd).*$", kModelLine},
    {"\\s*(?:WASSERVERBR).*$", kWaterLine},
    {"\\s*(\\d{2}\\:\\d{2}\\s*\\d{2}[:/]\\d{2}[:/]\\d{4}).*$", kStartLine},
    {"\\s*(?:Geraete)\\s*#\\s*:\\s*(\\S+)\\s*$", kDeviceLine},
    {"\\s*(?:CHARGENZAEHL.)\\s*:\\s*(\\d+)\\s*$", kCounterLine},
    {"\\D+\\d+\\s*C\\s*(\\d{2}\\:\\d{2}\\:\\d{2}).*$", kDurationLine},
    {"\\s*(?:PROGR\\s*ABGBRCH).*$", kAbortedLine},
    {"(.*)$", kOtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::scican
