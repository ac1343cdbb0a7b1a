/*
 * Maps each kind of printed line to its LineId by a regular expression, with the wordings of four
 * languages joined in one row.
 */
#include "parsers/aesculap_asx/asx_expressions.h"

namespace kelo::parsers::asx {

namespace {

// The group captures the value: "PROGRAM: 134" gives kProgramLine with "134". A rule needs at
// least 30 dashes; the last row fits any line.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*-{30,}\\s*$", kRuleLine},
    {"^.*STERIMAX.*$", kHeaderLine},
    {"^\\s*(?:Geraete-Id.Nr.|NR.\\s*ID.|DEVICE-ID.NO.|NO.DE\\s*SERIE)\\s*:\\s*(.*)$", kDeviceIdLine},
    {"^\\s*(?:Uhrzeit|ORA|TIME|HEURE)\\s*:\\s*(.*)$", kTimeLine},
    {"^\\s*(?:Chargennr|CARICA NR.|CYCLE-NO|CYCLE NO.)\\s*:\\s*(.*)$", kCounterLine},
    {"^\\s*(?:Programm|PROGRAMMA|PROGRAMME|PROGRAM)\\s*:\\s*(.*)$", kProgramLine},
    {"^\\s*(?:Ende\\s*Zeit|FINE\\s*ORA|ENDE\\s*TIME|FIN\\s*DU\\s*CYCLE\\s*\\(HEURE\\))\\s*:\\s*(.*)$", kEndTimeLine},
    {"^\\s*(?:Sterilisation|STERILISATION|STERILIZZAZIONE|STERILIZATION)\\s*(.*)$", kSterilisationLine},
    {"^(.*)$", kOtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::asx
