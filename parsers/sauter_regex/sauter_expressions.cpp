#include "parsers/sauter_regex/sauter_expressions.h"

namespace kelo::parsers::sauter {

namespace {

// French printouts label the program "Programme": the longer word is tried
// first, so that the German "Programm" does not stop short of it.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"\\s*(?:STERILISIERPROTOKOLL|PROTOCOLE DE STERILISATION)\\s*(?:DATUM|Date)\\s*:\\s*(.*)$", kHeaderLine},
    {"\\s*(\\d+)\\s*(?:Programm beendet|Fin du programme).*$", kFinishedLine},
    {"\\s*(\\d+)\\s*(?:STOERUNG|ALARME)\\s*:\\s*(.*)$", kFaultLine},
    {"\\s*(?:Apparat|Appareil)\\s*:\\s*(\\S*)\\s*(?:CHARGE|Charge)\\s*:\\s*(\\S*).*$", kDeviceLine},
    {"\\s*(?:Programme|Programm)\\s*:\\s*(.*)$", kProgramLine},
    {"\\s*(?:Startzeit|Heure de demarrage)\\s*:\\s*(.*)$", kStartTimeLine},
    {"(.*)$", kOtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::sauter
