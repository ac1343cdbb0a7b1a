/*
 * Maps printed lines to line ids, with the values to keep in capture groups. The first row that
 * matches takes the line, so the catch-all row must stay last or it would swallow the labelled
 * lines. The user row has no group and reports the whole line only. In the begin row the literal
 * is split after \xE9, because the b that follows is a hex digit and would be read into the
 * escape.
 */
#include "parsers/smeg_smg/smeg_smg_expressions.h"

namespace kelo::parsers::smeg_smg {

namespace {

// Set on the vacuum-test row alone, so that "Vacuum Test:" matches a label written
// "Vacuum\s*test". The other rows want the label's case as written.
constexpr unsigned kCaseInsensitive = 0x100000;

// Windows-1252 text: \xE4 and \xE9 are the accented letters of the labels.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*(?:Benutzer|User|Operador|Operateur|Operatore)\\s*:\\s*.*$", kUserLine},
    {"^\\s*(?:S/N)\\s*:\\s*(.*)$", kSerialLine},
    {"^\\s*(?:Zyklus\\s*ausgew\xE4hlt|Cycle\\s*selected|Ciclo\\s*seleccionado|Cycle\\s*selectionn\xE9|"
     "Ciclo\\s*selezionato)\\s*:\\s*(.*)$",
     kProgramLine},
    {"^\\s*(?:Zyklus\\s*N\\.|Cycle\\s*N\\.|Ciclo\\s*N\\.)\\s*:\\s*(.*)$", kCounterLine},
    {"^\\s*(?:Zyklusbeginn|Cycle\\s*begin|Inicio\\s*ciclo|D\xE9""but\\s*cycle|Inizio\\s*ciclo)\\s*:\\s*"
     "(\\d{2}:\\d{2})\\s*-\\s*(\\d{2}/\\d{2}/\\d{2}).*$",
     kBeginLine},
    {"^\\s*(?:Zyklusende|Cycle\\s*end|Fin\\s*de\\s*ciclo|Fin\\s*de\\s*cycle|Fine\\s*ciclo)\\s*:\\s*"
     "(\\d{2}:\\d{2}:\\d{2}).*$",
     kEndLine},
    {"^\\s*(?:Sterilisation|Sterilisierung|Sterilization|STERILAZATION|Esterilizacion|St\xE9rilisation|"
     "Sterilizzazione)\\s*:\\s*(.*)$",
     kSterilisationLine},
    {"^\\s*(?:TEST\\s*B&D|VAKUUM\\s*TEST|Vacuum\\s*test|Test\\s*de\\s*vacio|Test\\s*de\\s*vide|"
     "Test\\s*del\\s*vuoto|TEST\\s*VACIO)\\s*:?\\s*(.*)$",
     kVacuumTestLine, kCaseInsensitive},
    {"^\\s*(?:ALARMA|ALARM)\\s*:\\s*(.*)$", kAlarmLine},
    {"^\\s*(\\d{2}:\\d{2}:\\d{2}).*$", kProcessLine},
    {"^(.*)$", kOtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::smeg_smg
