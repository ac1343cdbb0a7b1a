#include "parsers/getinge_regex/pacs_expressions.h"

namespace kelo::parsers::getinge {

namespace {

#define KELO_PACS_15(column) \
  column column column column column column column column column column column column column column column

// The header and sample rows hold fifteen optional columns each; a column is
// optional once, never a repetition of something that may be empty, so that
// no line makes them backtrack without bound.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {".*(?:Seite1 |Page\\:1 ).*$", kPageOneLine},
    {"^\\s*(?:SIGNATURE|SIGNATUR)\\s*\\:.*$", kSignatureLine},
    {"^\\s*(?:DATUM|DATE)\\s*:\\s*((?:\\d\\d/\\d\\d/\\d\\d\\d\\d)|(?:\\d\\d/\\d\\d/\\d\\d)).*$", kDateLine},
    {"^\\s*(?:PROZESSTART|PROZESSSTART|PROCESS\\s*START)\\s*:\\s*(\\d\\d:\\d\\d:\\d\\d).*$", kProcessStartLine},
    {"^\\s*(?:PROZESSZ\xC4HLER|CYCLE\\s*COUNTER|Z\xC4HL.PROZ.ZYKL)\\s*:\\s*(\\d*).*$", kCounterLine},
    {"^\\s*(?:PROGRAMM|PROGRAM)\\s*:\\s*(.*).*$", kProgramLine},
    {"^\\s*(?:PR\\.ZEIT|PROGTIME)\\s*" KELO_PACS_15("(?:AI(\\d*)\\s*)?") ".*$", kColumnHeaderLine},
    {"^\\s*(\\d\\d:\\d\\d:\\d\\d)\\s*" KELO_PACS_15("(\\d*\\.\\d*)?\\s*") ".*$", kSampleLine},
    {"^\\s*\\w*\\s*STOP.*$", kStopLine},
    {"^\\s*(ABFL\\.\\s*VORVAK\\.|ABFL\\.\\s*ERW\xC4RM\\.|ABFL\\.\\s*STERIL|ABFL\\.\\s*VAK\\.\\s*FL|ABK\xDCHLEN|AUSGLEICH|"
     "BFL\\.\\s*SCHW\\.\\s*LUFT|DRUCKAUSGL|DRUCKANSTIEG|ERW\xC4RMUNG|LECKAGETEST|LECKAGEVAKUUM|NACHBEHANDL\\.|"
     "POSTTREATMENT|STABILISIERUNG|START|STERILISATION|TROCKNEN|VAKUUMTEST|VORVAKUUM)\\s*$",
     kPhaseLine},
    {"^\\s*(?:PROZESS\\s*FERT\\.|PROZESS\\s*FERTIG).*$", kFinishedLine},
    {"^\\s*PROZESSFEHLER.*$", kProcessErrorLine},
    {"^\\s*(?:PROZESS\\s*OK|PROZESS\\s*O\\.K\\.).*$", kProcessOkLine},
    {"^.*FEHLER.*$", kFaultLine},
    {"^\\s*SEQUENZ\\s*ANHALT\\.\\s*$", kSequenceHaltLine},
    {"^\\s*NOTAUSSCHALTUNG\\s*$", kEmergencyStopLine},
    {"(.*)$", kOtherLine},
};

#undef KELO_PACS_15

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> PacsExpressions() { return kRows; }

}  // namespace kelo::parsers::getinge
