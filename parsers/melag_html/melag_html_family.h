// The family of the HTML protocol pages Melag sterilisers write, one file per
// cycle, that the file transport hands on whole behind its KeloFile head:
// identity, program, times, the pressure and temperature of every phase,
// the protocol's tables as text and the result, one record per page.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/melag_html/melag_html_parser.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"

namespace kelo::parsers::melag_html {

inline constexpr UINT kIdsStateNames = 1104;

// The pressure in mbar and the temperature in tenths of a degree.
inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{E999B670-70C7-4AFB-93DE-0A81BDD27E4F}"},
    {"Sensor02", "{E999B671-70C7-4AFB-93DE-0A81BDD27E4F}"},
};
inline constexpr const char* kPressureKey = kSensors[0].identifier;
inline constexpr const char* kTemperatureKey = kSensors[1].identifier;

struct MelagHtmlFamily {
  static constexpr shell::ParserIdentity kRow = {kParserMelagHtml, IID_IParserMelagHtml, u"Quorvane"};
  using Parser = CMelagHtmlParser;
  // A page arrives whole, so a record is open only while its page is read;
  // the long recording time-out only closes one whose page never ends.
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 86400000}, {gcsDateTimeHandling, 1},
      {gcsOptionalProperties, 15},  {gcsRecordSections, 1},          {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
};

}  // namespace kelo::parsers::melag_html
