/*
 * Maps each log line to a line id by a table of patterns, whose captured groups become the values
 * CTokenAssemblySironaDacTouchText emits. A line gives the tokens of one row, so the rows run from
 * the specific to the general. "Cycle end 10:42:17 ok" also fits the timed row, which must
 * therefore stay below the cycle-end row, and "(.*)$" must stay last because it fits every line.
 */
#include "parsers/sirona_dactouchtext/dac_touch_text_expressions.h"

namespace kelo::parsers::dac_touch_text {

namespace {

// The log is in code page 850 and matched so: its "Å" is 0x8F, "ä" 0x84,
// "é" 0x82 and "°" 0xF8.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*DAC\\s*Universal\\s*\\(Touch\\).*$", kHeaderLine},
    {"^\\s*(?:Datum\\s*\\(TT.MM.JJJJ\\)|Date\\s*\\(DD.MM.YYYY\\)|Dato\\s*\\(DD-MM-\x8F\x8F\x8F\x8F\\)|"
     "Fecha\\s*\\(DD-MM-AAAA\\)|Date\\s*\\(JJ\\.MM\\.AAAA\\)|Data\\s*\\(MM/GG/AAAA\\)|"
     "Datum\\s*\\(DD-MM-\x8F\x8F\x8F\x8F\\))\\s+([0-9\\.]+)$",
     kDateLine},
    {"^\\s*(?:Zeit\\s*\\(24\\s*Std.\\)|Time\\s*\\(24h\\)|Tid\\s*\\(24\\s*t\\)|Hora\\s*\\(24\\s*h\\)|"
     "Heure\\s*\\(24\\s*heures\\)|Tempo\\s*\\(24\\s*ore\\))\\s+([0-9:]+)$",
     kTimeLine},
    {"^\\s*(?:Serien-Nr\\.\\s*Ger\x84t|Device\\s*serial|Serienr\\.\\s*enhed|N\\.\xF8\\s*serie\\s*equipo|"
     "N\xF8\\s*s\x82rie\\s*appareil|N\\.\\s*di\\s*serie\\s*appar\\.|Serienr\\.\\s*enhet|Serienr\\s*enhet)"
     "\\s+([0-9]+)$",
     kSerialLine},
    {"^\\s*(?:Zyklus|Cycle|Cyklus|Ciclo|Syklus|Cykel)\\s+([0-9]+)$", kCycleLine},
    {"^\\s*(?:Programm|Program|Programa|Programme|Programma)\\s+(.*)$", kProgramLine},
    {"^\\s*(?:Zyklusende|Cycle\\s*end|Cyklusafslutning|Final\\s*del\\s*ciclo|Fin\\s*du\\s*cycle|Fine\\s*ciclo|"
     "Syklusslutt|Cykeln\\s*klar)\\s+(\\d{2}\\:\\d{2}\\:\\d{2})\\s+(.*)$",
     kCycleEndLine},
    {"^.*\\s+(\\d{2}\\:\\d{2}\\:\\d{2})\\s+.*$", kTimedLine},
    {"(.*)$", kOtherLine},
};

}  // namespace

// The rows have static storage, so the span stays valid for the whole run.
std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::dac_touch_text
