// The family of NX100 cycle reports, UTF-16 text files that reach the lines
// as UTF-8.
//
// An NX100 cycle takes start and end from its report, has program, result and
// error code, eleven sensors sampled on the report's elapsed seconds, and
// ends two seconds after the report's last line.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/input_filters/parse_filter_remove.h"
#include "parsers/input_filters/parse_filter_unicode.h"
#include "parsers/jnj_nx100/token_assembly_nx100.h"
#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::nx100 {

inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{BABD4B90-D79B-4CF6-878E-B4D2DDE21A4E}"}, {"Sensor02", "{BABD4B91-D79B-4CF6-878E-B4D2DDE21A4E}"},
    {"Sensor03", "{BABD4B92-D79B-4CF6-878E-B4D2DDE21A4E}"}, {"Sensor04", "{BABD4B93-D79B-4CF6-878E-B4D2DDE21A4E}"},
    {"Sensor05", "{BABD4B94-D79B-4CF6-878E-B4D2DDE21A4E}"}, {"Sensor06", "{BABD4B95-D79B-4CF6-878E-B4D2DDE21A4E}"},
    {"Sensor07", "{BABD4B96-D79B-4CF6-878E-B4D2DDE21A4E}"}, {"Sensor08", "{BABD4B97-D79B-4CF6-878E-B4D2DDE21A4E}"},
    {"Sensor09", "{BABD4B98-D79B-4CF6-878E-B4D2DDE21A4E}"}, {"Sensor10", "{BABD4B99-D79B-4CF6-878E-B4D2DDE21A4E}"},
    {"Sensor11", "{BABD4B9A-D79B-4CF6-878E-B4D2DDE21A4E}"},
};

// Where a sample line holds each sensor's value: value = (column + offset) x factor.
struct SampleColumn {
  const char* sensor;
  std::size_t column;
  double factor;
  double offset;
};

inline constexpr SampleColumn kSampleColumns[] = {
    {kSensors[0].identifier, 2, 100.0, 0.0},   {kSensors[1].identifier, 3, 100.0, 0.0},
    {kSensors[2].identifier, 4, 100.0, 0.0},   {kSensors[3].identifier, 5, 100.0, 0.0},
    {kSensors[4].identifier, 6, 100.0, 0.0},   {kSensors[5].identifier, 7, 100.0, 0.0},
    {kSensors[6].identifier, 8, 100.0, 0.0},   {kSensors[7].identifier, 9, 1000.0, 1.0},
    {kSensors[8].identifier, 10, 1000.0, 1.0}, {kSensors[9].identifier, 11, 1000.0, 1.0},
    {kSensors[10].identifier, 12, 100.0, 0.0},
};

struct Nx100Family {
  static constexpr shell::ParserIdentity kRow = {kParserJnjNx100, IID_IParserJnjNx100, u"Johnson & Johnson"};
  using Base = CComParserExt;
  using Assembly = CTokenAssemblyJnjNx100;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000},
      {gcsRecordingTimeout, 2000},
      {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},
      {gcsRecordSections, 1},
      {gcsSampling, 1},
      {gcsStageHandling, 1},
      {gcsStageFlags, 0},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors, true};

  // UTF-16 widens into UTF-8.
  static constexpr std::size_t kInputGrowth = 2;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    // UTF-16 to UTF-8 first; NUL characters then carry no text.
    auto utf8 = kelo::corelib::MakeManaged<CParseFilterUnicode>();
    return kelo::corelib::MakeManaged<CParseFilterRemove>('\0', utf8);
  }
};

}  // namespace kelo::parsers::nx100
