/*
 * Gives each kind of printed line a regular expression and the id that the handlers switch on, so
 * the capture groups here and the group numbers in the handlers must change together. The two
 * functions return views of constant tables, which stay valid as long as the program runs.
 */
#include "parsers/belimed_regex/belimed_expressions.h"

namespace kelo::parsers::belimed {

namespace {

// The first row that fits takes the line, so the order matters: "Programm P3 korrekt beendet" fits
// the finished row and the program row, and the finished row must stand first. The catch-all row
// stays last.
constexpr kelo::parsers::regex::ExpressionRow kVar01Rows[] = {
    {"^\\s*Belimed.*$", kA_TitleLine},
    {"^\\s*\\.{20}\\s*$", kA_PointsLine},
    {"^\\s*Door\\s*Position.*$", kA_DoorLine},
    {"^\\s*(?:Maschinennummer|Machine Number|Num\xE9ro de Machines)\\s*(.*)$", kA_MachineLine},
    {"^\\s*(?:Programme|Programm|Program)\\s+(?:P\\d+|SD)\\s*(?:korrekt beendet|correctly finished|correctement termin\xE8).*$",
     kA_FinishedLine},
    {"^\\s*(?:Programme|Programm|Program)\\s+((?:P\\d+|SD)).*$", kA_ProgramLine},
    {"^\\s*(?:Schritt|Step|Par etape).*$", kA_StepLine},
    {"^\\s*(\\d{2}\\.\\d{2}\\.\\d{4})\\s*(\\d{2}:\\d{2})?\\s*Batch No.\\s*(.*)$", kA_BatchLine},
    {"^\\s*\\w*\\s*Service.*$", kA_ServiceLine},
    {"^\\s*Ao\\s*=\\s*\\d*\\s*,\\s*Desinfektion\\s*i\\.\\s*O\\..*$", kA_DisinfectionLine},
    {"^\\s*Analysis\\s*IPD.*$", kA_AnalysisLine},
    {"^.*(\\d{2}:\\d{2})\\s*$", kA_TimeLine},
    {"(.*)$", kA_OtherLine},
};

// For "Maschine 123 Zyklus 4567 23.05.11" the title row captures 123, 4567 and 23.05.11. The
// finished and aborted rows capture the first number after their word, the minutes.
constexpr kelo::parsers::regex::ExpressionRow kVar02Rows[] = {
    {"^\\s*[^\\d]*\\s*(\\d+)\\s*\\w*\\s*(\\d+)\\s*(\\d{2}\\.\\d{2}\\.\\d{2})\\.*$", kB_TitleLine},
    {"^\\w*\\s*BEENDET[^\\d]*(\\d+).*$", kB_FinishedLine},
    {"^\\w*\\s*ABGEBROCHEN[^\\d]*(\\d+).*$", kB_AbortedLine},
    {"^(P\\d+)[^\\d]*(\\d{2}\\:\\d{2}).*$", kB_ProgramLine},
    {"(.*)$", kB_OtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Var01Expressions() { return kVar01Rows; }
std::span<const kelo::parsers::regex::ExpressionRow> Var02Expressions() { return kVar02Rows; }

}  // namespace kelo::parsers::belimed
