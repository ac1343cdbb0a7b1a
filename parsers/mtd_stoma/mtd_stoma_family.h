// The family of the printouts of the MTD Stoma steriliser. How an MTD Stoma
// printout becomes a record: start and end from the printed date, time and
// duration, the program among the optional properties, no sensors.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/mtd_stoma/parse_data_stoma.h"
#include "parsers/shell/char_road_parser.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::stoma {

// State 3 is the running program; the time base of the sensors section.
inline constexpr kelo::com::StringEntry kOwnTexts[] = {
    {1104, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nProgramme en marche\nInconnu"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

// The same in English and German where a language words them otherwise.
inline constexpr kelo::com::StringEntry kOwnEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nUnknown"},
    {30101, u"Time base"},
};
inline constexpr kelo::com::StringEntry kOwnGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00E4uft\nUnbekannt"},
    {30101, u"Zeitbasis"},
};

struct StomaFamily {
  static constexpr shell::ParserIdentity kRow = {kParserMtdStoma, IID_IParserMtdStoma, u"Quorvane"};
  using ParseData = CParseDataStoma;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1800000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};
};

}  // namespace kelo::parsers::stoma
