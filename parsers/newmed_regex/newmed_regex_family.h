// The family of the printouts of NewMed sterilisers. How a NewMed printout
// becomes a record: start and end from the printed date and times, the
// duration counted, no sensors.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/newmed_regex/parse_data_newmed.h"
#include "parsers/shell/char_road_parser.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::newmed {

inline constexpr kelo::com::StringEntry kOwnTexts[] = {
    {1104,
     u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nEnregistrement\nStabilisation\nSt\u00E9rilisation\n"
     u"S\u00E9chage\nInconnu"},
};

// The same in English and German where a language words them otherwise.
inline constexpr kelo::com::StringEntry kOwnEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nStabilisation\nSterilisation\nDrying\nUnknown"},
};
inline constexpr kelo::com::StringEntry kOwnGerman[] = {
    {1104,
     u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nStabilisierung\nSterilisation\nTrocknen\n"
     u"Unbekannt"},
};

struct NewMedFamily {
  static constexpr shell::ParserIdentity kRow = {kParserNewMedRegEx, IID_IParserNewMedRegEx, u"Quorvane"};
  using ParseData = CParseDataNewMed;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 15},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};
};

}  // namespace kelo::parsers::newmed
