/*
 * Maps report lines to line ids, with serial number, counter, program and times in capture groups.
 */
#include "parsers/smeg_wd/smeg_wd_expressions.h"

namespace kelo::parsers::smeg_wd {

namespace {

// Order decides between rows that match the same line. "07:07:00 DOSING OPR: 1" fits the operator,
// process and catch-all rows, so the operator row stands first of the three; it captures the time
// and the text before "OPR:". The catch-all row must stay last.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*(?:Seriennummer|Serial\\s*Number|Numero\\s*de\\s*serie|Numero\\s*Serie)\\s*:\\s*(.*)$", kSerialLine},
    {"^\\s*(?:ZYKLUS\\s*Num|Cycle\\s*N\\.|Ciclo\\s*N\\.)\\s*(\\d*)\\s*$", kCounterLine},
    {"^\\s*(?:Start\\s*Zykl|Start\\s*Prg|Debut\\s*Prg|Inizio\\s*Prg|Inicio\\s*Prg)\\s*:\\s*(\\d*).*$", kProgramLine},
    {"^\\s*(?:ZYKLUS\\s*FERTIG|CYCLE\\s*OK|CYCLE\\s*COMPLETE|CICLO\\s*COMPLETATO|CICLO\\s*COMPLETO).*$", kCompleteLine},
    {"^\\s*(?:ABBRUCH|ABORTED|AVORTE|ABORTITO|ABORTADO).*$", kAbortedLine},
    {"^\\s*(?:Zeit|Time|Heure|Ora|Hora)\\s*:\\s*(\\d{2}/\\d{2}/\\d{2})\\s*(\\d{2}:\\d{2}:\\d{2}).*$", kDateTimeLine},
    {"^\\s*(\\d{2}:\\d{2}:\\d{2})\\s*(.*)OPR:.*$", kOperatorLine},
    {"^\\s*(\\d{2}:\\d{2}:\\d{2}).*$", kProcessLine},
    {"^(.*)$", kOtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::smeg_wd
