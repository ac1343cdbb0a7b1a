#include "parsers/tbt_plusteam/tbt_expressions.h"

namespace kelo::parsers::tbt {

namespace {

// The program-number row comes before the program row, which would match
// its line too; the any-line row leaves the last one unreached.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*(?:Modell|Model)\\s*:.*", kModelLine},
    {"^\\s*(?:Datum|Date)\\s*:\\s*(\\d{2}\\:\\d{2}\\s*\\d{2}[/]\\d{2}[/]\\d{4}).*", kDateLine},
    {"^\\s*(?:Programm\\s+Nr\\.|Cycle\\s+No)\\s*:(.*)", kProgramNumberLine},
    {"^\\s*(?:Programm|Cycle)\\s*:(.*)", kProgramLine},
    {"^\\s*(?:Unterschrift|Sign)\\s*:.*", kSignatureLine},
    {"^(\\*{42})(.*)", kAsteriskLine},
    {"^\\s*(.*)\\s*:\\s*(\\d{2}\\:\\d{2})\\s+(\\d+\\.\\d+).*\\s+(\\d+).*", kStageLine},
    {"^(.*)", kAnyLine},
    {"(.*)$", kUnmatchedLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::tbt
