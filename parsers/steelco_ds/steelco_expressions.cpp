/*
 * Lists the line patterns by which the two token assemblies recognise a report line. A pattern's
 * capture groups are the group numbers that OnValue tests, so adding or moving a group needs a
 * change there too.
 */
#include "parsers/steelco_ds/steelco_expressions.h"

namespace kelo::parsers::steelco {

namespace {

// Row order matters: start and end lines also fit the time row, and the last row fits any line, so
// the specific rows come first.
constexpr kelo::parsers::regex::ExpressionRow kDs50Rows[] = {
    {"^\\s*(?:OPERATOR)\\s*:\\s*.*$", kDs50OperatorLine},
    {"^\\s*(?:End\\s*Cycle)\\s*:\\s*(.*)h\\s*=\\s*(\\d*:\\d*).*$", kDs50EndLine},
    {"^\\s*(?:PROGRAM)\\s*:\\s*(.*)$", kDs50ProgramLine},
    {"^\\s*(?:RECORD\\s*N\\.)\\s*(\\d*)\\s*$", kDs50RecordLine},
    {"^\\s*(?:START\\s*PROGRAM)\\s*(\\d*/\\d*/\\d*)\\s*h\\s*=\\s*(\\d*:\\d*).*$", kDs50StartLine},
    {"^.*h\\s*=\\s*(\\d*:\\d*).*$", kDs50TimeLine},
    {"^.*$", kDs50OtherLine},
};

// 24 asterisks are a minimum: a longer run opens a cycle too, while a bare run of 23 falls through
// to the last row.
constexpr kelo::parsers::regex::ExpressionRow kDrs50Rows[] = {
    {"^\\s*\\*{24}.*$", kDrs50AsteriskLine},
    {"^\\s*(?:ZYCLUSENDE)\\s*:\\s*(.*)$", kDrs50EndLine},
    {"^\\s*(?:Machine)\\s*:\\s*(.*)$", kDrs50MachineLine},
    {"^\\s*(.*)\\s*(?:Record)\\s*:\\s*(\\d*).*$", kDrs50RecordLine},
    {"^\\s*(?:START)\\s*:\\s*(\\d*/\\d*/\\d*)\\s*h\\s*:\\s*(\\d*:\\d*).*$", kDrs50StartLine},
    {"^\\s*(?:STOP)\\s*:\\s*(\\d*/\\d*/\\d*)\\s*h\\s*:\\s*(\\d*:\\d*).*$", kDrs50StopLine},
    {"^\\s*.*h\\s*:\\s*(\\d*:\\d*).*$", kDrs50TimeLine},
    {"^.*$", kDrs50OtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Ds50Expressions() { return kDs50Rows; }
std::span<const kelo::parsers::regex::ExpressionRow> Drs50Expressions() { return kDrs50Rows; }

}  // namespace kelo::parsers::steelco
