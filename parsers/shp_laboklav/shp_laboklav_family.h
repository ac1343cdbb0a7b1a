// The family of the SHP Laboklav laboratory autoclaves: the log items the
// polling protocol reads, one record per cycle with nine sensors and its
// F0 value.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/shp_laboklav/laboklav_sensors.h"
#include "parsers/shp_laboklav/parser_strings.h"
#include "parsers/shp_laboklav/token_assembly_laboklav.h"

namespace kelo::parsers::laboklav {

// The F0 value over the record's entry "CalculatedValue01", which the
// device module writes with the sensor that feeds it.
class CLaboklavConfig final : public CRegexModuleConfig {
 public:
  explicit CLaboklavConfig(CComParser* parser);
  bool RegisterCalculatedValues(CStoreCalculatedValues* values) override;
};

// Date-time handling 3: the log's time stamps mark the cycle's times and
// place its samples; a minute connected and ten seconds recording without
// a token, as the protocol polls every second.
struct ShpLaboklavFamily {
  static constexpr shell::ParserIdentity kRow = {kParserShpLaboklav, IID_IParserLaboklav, u"Quorvane"};
  using Assembly = CTokenAssemblyLaboklav;
  using Config = CLaboklavConfig;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsDateTimeHandling, 3}, {gcsInitialStage, 3}, {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 10000},
      {gcsOptionalProperties, 14}, {gcsRecordSections, 3}, {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
};

}  // namespace kelo::parsers::laboklav
