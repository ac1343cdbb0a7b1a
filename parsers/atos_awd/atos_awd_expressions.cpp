#include "parsers/atos_awd/atos_awd_expressions.h"

namespace kelo::parsers::atos_awd {

namespace {

// The result and interruption rows come before the program row, which
// would match their lines too.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*(?:MODELL|MODEL).*$", kModelLine},
    {"^\\s*(?:SERIEN-NR\\.|SERIAL\\s*NUM)\\s*:\\s*(.*)$", kSerialLine},
    {"^\\s*(?:ZYKLUS\\s*NR\\.|CYCLE\\s*N\\.)\\s*(.*)$", kCycleLine},
    {"^\\s*(?:START)\\s*:\\s*(\\d{2}-\\d{2}-\\d{2}\\s*\\d{2}:\\d{2}).*$", kStartLine},
    {"^\\s*(\\d{2}-\\d{2}-\\d{2}\\s*\\d{2}:\\d{2}).*$", kDateLine},
    {"^\\s*(?:PROGRAMMERGEBNIS|PROGRAM\\s*RESULT)\\s*(.*)$", kResultLine},
    {"^\\s*(?:PROGRAMM\\sABGEBR\\.|PROGRAM\\sINTERRUPTED).*$", kInterruptedLine},
    {"^\\s*(?:PROGRAMM|PROGRAM)\\s(.*)$", kProgramLine},
    {"^\\s*(?:GESAMTZEIT|TOTAL\\s*TIME)\\s*h\\s*:\\s*(\\d{1,2}:\\d{1,2}).*$", kTotalTimeLine},
    {"^.*h\\s*:\\s*(\\d{2}:\\d{2}).*$", kStageTimeLine},
    {"-{24}.*$", kDashLine},
    {"~{1,}$", kTildeLine},
    {"(.*)$", kOtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::atos_awd
