/*
 * Sorts printout lines by pattern: a row pairs a regular expression with the line id that
 * CTokenAssemblyFaroNisea switches on, and Expressions() hands the table out as a view without
 * copying it.
 */
#include "parsers/faro_nisea/faro_nisea_expressions.h"

namespace kelo::parsers::faro_nisea {

namespace {

constexpr unsigned kCaseInsensitive = 0x100000;

// The order counts: the pattern of kOtherLine matches whatever the line holds, so it stands last.
// A sample needs both readings; "10:15:40 1.5 x" has one and falls through to kOtherLine.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*(?:(?:Faro\\s*SpA)|(?:Pluradent)).*$", kHeaderLine, kCaseInsensitive},
    {"^\\s*(?:Seriennummer).*$", kSerialLine},
    {"^\\s*(?:Programm).*$", kProgramLine},
    {"^\\s*(?:Start).*$", kStartLine},
    {"^\\s*(?:Ende).*$", kEndLine},
    {"^\\s*(\\d+/\\d+/\\d+)\\s*(\\d+:\\d+:\\d+).*$", kDateTimeLine},
    {"^\\s*(?:Zyklusnummer).*$", kCycleNumberLine},
    {"^\\s*\\d+-(\\d+)-\\d+.*$", kCounterLine},
    {"^\\s*(\\d+:\\d+:\\d+)\\s*(\\d+[,.]\\d+)\\s*(\\d+[,.]\\d+).*$", kSampleLine},
    {"^\\s*(Vorheizen|Vakuumphase|Sterilisation|Druckablass|Trocknung|Druckausgleich|Vakuum|Testphase)\\s*$",
     kStageLine},
    {"^\\s*(OK).*$", kOkLine},
    {"^\\s*(?:Fail).*$", kFailLine},
    {"^\\s*_{28}.*$", kRuleLine},
    {"^.*$", kOtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::faro_nisea
