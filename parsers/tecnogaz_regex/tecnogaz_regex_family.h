// The family of the printouts of TecnoGaz sterilisers. How a TecnoGaz
// printout becomes a record: start and end from the printed date and times,
// temperature and pressure samples placed by their time of day, the phases as
// stages.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/char_road_parser.h"
#include "parsers/tecnogaz_regex/parse_data_tecnogaz.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::tecnogaz {

inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{0B427480-3679-43A4-8F67-38CFC6122FC4}"},  // temperature, tenths of a degree
    {"Sensor02", "{0B427481-3679-43A4-8F67-38CFC6122FC4}"},  // absolute pressure, mbar
};
inline constexpr const char* kTemperature = kSensors[0].identifier;
inline constexpr const char* kPressure = kSensors[1].identifier;

// The phases the printout names, as stage codes; each code's name is its
// entry in the state names.
inline constexpr ULONG kStageSterilisation = 4;
inline constexpr ULONG kStageDrying = 5;
inline constexpr ULONG kStageVacuumHold = 6;

inline constexpr kelo::com::StringEntry kOwnTexts[] = {
    {1104,
     u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nEnregistrement\nSt\u00E9rilisation\nS\u00E9chage\n"
     u"\u00C9tanch\u00E9it\u00E9 au vide\nInconnu"},
    {5000, u"OK"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

// The same in English and German where a language words them otherwise.
inline constexpr kelo::com::StringEntry kOwnEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nSterilisation\nDrying\nVacuum tightness\nUnknown"},
    {30101, u"Time base"},
};
inline constexpr kelo::com::StringEntry kOwnGerman[] = {
    {1104,
     u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nSterilisation\nTrocknen\nVakuumdichtheit\n"
     u"Unbekannt"},
    {30101, u"Zeitbasis"},
};

struct TecnoGazFamily {
  static constexpr shell::ParserIdentity kRow = {kParserTecnoGazRegEx, IID_IParserTecnoGazRegEx, u"Quorvane"};
  using ParseData = CParseDataTecnoGaz;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 1200000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},    {gcsRecordSections, 1},         {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors};
};

}  // namespace kelo::parsers::tecnogaz
