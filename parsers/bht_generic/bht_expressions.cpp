/*
 * Holds the row tables that pair a regular expression with a line id, and hands them out as spans
 * over static constant data. The token assemblies load them at construction and get the id back
 * with a match. Row order matters, since the first row that fits a line decides its id; the
 * catch-all row therefore stands last in both tables.
 */
#include "parsers/bht_generic/bht_expressions.h"

namespace kelo::parsers::bht {

namespace {

// The start and PEND rows must stay ahead of the duration row, whose pattern also fits them: "PEND
// 02:30" ends in minutes and seconds as well.
constexpr kelo::parsers::regex::ExpressionRow kGenericRows[] = {
    {"\\s*BHT-INNOVA-(?:M3|M4|E2|E3).*$", kG_HeaderLine},
    {"\\s*____  ____\\s*$", kG_SeparatorLine},
    {"\\s*(\\d\\d\\.\\d\\d\\.\\d\\d\\d\\d)\\s*/\\s*(\\d\\d:\\d\\d)\\s*$", kG_StartLine},
    {"\\s*(?:Masch.-Nr.|Maschinen-Nummer)\\s*:\\s*(.*)$", kG_MachineLine},
    {"\\s*(?:Chargen-Nr|Chargen-Nummer)\\s*:\\s*(.*)$", kG_BatchLine},
    {"\\s*(?:Progr.-Nr.|Programm-Nummer)\\s*:\\s*(.*)$", kG_ProgramLine},
    {"\\s*(?:PEND|PROGRAMM ENDE)\\s*(\\d{2,3}:\\d\\d)\\s*$", kG_ProgramEndLine},
    {".*(\\d{2,3}:\\d\\d)$\\s*$", kG_DurationLine},
    {"(.*)$", kG_OtherLine},
};

constexpr kelo::parsers::regex::ExpressionRow kAncientRows[] = {
    {"\\s*BHT-(?:M3|M4|E2|E3).*$", kA_HeaderLine},
    {"\\s*Operator\\s*:\\s*\\.*\\s*$", kA_OperatorLine},
    {"\\s*(\\d\\d\\.\\d\\d\\.\\d\\d)\\s*/\\s*(\\d\\d:\\d\\d)\\s*$", kA_StartLine},
    {"\\s*Masch\\.Nr\\.\\s*(.*)$", kA_MachineLine},
    {"\\s*Charge\\s*:\\s*(.*)$", kA_BatchLine},
    {"\\s*Programm\\s*Nr\\.\\s*:\\s*(.*)$", kA_ProgramLine},
    {"\\s*Programm\\s*beendet\\s*$", kA_FinishedLine},
    {"(.*)$", kA_OtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> GenericExpressions() { return kGenericRows; }
std::span<const kelo::parsers::regex::ExpressionRow> AncientExpressions() { return kAncientRows; }

}  // namespace kelo::parsers::bht
