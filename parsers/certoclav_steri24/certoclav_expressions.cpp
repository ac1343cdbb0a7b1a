/*
 * Maps each line of the device to a line id by regular expressions. Row order matters: a sample
 * line would also fit the end-time row below it, and the last row fits whatever is left. Groups in
 * a pattern carry the values; rows without one give only the line.
 */
#include "parsers/certoclav_steri24/certoclav_expressions.h"

namespace kelo::parsers::certoclav {

namespace {

// One further column, which needs a character after its comma, so an empty cell among the first
// seven columns is no match.
#define KELO_COLUMN "(?:\\s*\\,\\s*[^,]+)"

// "Zähler" as the device writes it: in UTF-8 read byte by byte, in
// Windows-1252, and with the printer's 0xDC.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*(?:\\s*[^,]+)" KELO_COLUMN KELO_COLUMN KELO_COLUMN KELO_COLUMN KELO_COLUMN KELO_COLUMN KELO_COLUMN
     "?" KELO_COLUMN "?.*$",
     kReportLine},
    {"^\\s*(?:Cycle\\s+Number|Z\xC3\xA4hler|COUNT|Z\xE4hler|Z\xDChler)\\s*:(.*)$", kCounterLine},
    {"^\\s*(?:Sterilization\\s+Date|Datum|DATE)\\s*:(.*)$", kDateLine},
    {"^\\s*(?:Program\\s+Type|Programm|PROGRAM)\\s*:(.*)$", kProgramLine},
    {"^\\s*(?:Serial|SERIAL)\\s*:(.*)$", kSerialLine},
    {"^\\s*(?:Zeit|TIME)\\s*:(.*)$", kTimeLine},
    {"^\\s*(?:ende|CYCLE\\s+COMPLETE|RESULT|ERGEBNIS).*$", kResultLine},
    {"^\\s*(?:Benutzer\\s+abgebrochen|USER\\s+CANCEL).*$", kCancelLine},
    {"^\\s*(\\d{2}\\:\\d{2}\\:\\d{2})\\s+(-?\\d+)\\s+(\\d+\\.\\d+).*$", kSampleLine},
    {"^\\s*(\\d{2}\\:\\d{2}\\:\\d{2}).*$", kEndTimeLine},
    {"^\\s*(VAKUUM\\s+TEST|VACUUM\\s+TEST).*$", kVacuumTestLine},
    {"(.*)$", kOtherLine},
};

#undef KELO_COLUMN

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::certoclav
