// The family of Faro Vapoorize reports: control codes are dropped and UTF-8
// text read as single bytes before the lines are matched.
//
// A Faro Vapoorize cycle takes its start from the printed date, has program,
// result and error code, and two sensors sampled on the printed times.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/faro_vapoorize/token_assembly_faro_vapoorize.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/store_sensor.h"
#include "parsers/input_filters/parse_filter_utf8.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::faro_vapoorize {

// A stage line's samples keep the previous values (-1) in the test phase:
// their sensors write a missing sample as the previous one, and a 0 does
// not lower the minimum.
inline constexpr ULONG kSensorOptions = CStoreSensor::kOptionZeroIsNoMinimum | CStoreSensor::kOptionRepeatMinusOne;
inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{291432F0-9EC1-47B6-8ED3-EF4E46E19A0E}", kSensorOptions},
    {"Sensor02", "{291432F1-9EC1-47B6-8ED3-EF4E46E19A0E}", kSensorOptions},
};
// Samples are printed with one decimal and stored in tenths.
inline constexpr double kSampleFactor = 10.0;

// The input filters' codes.
// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
inline constexpr int kControlsBelowUnitSeparator = 1;

struct FaroVapoorizeFamily {
  static constexpr shell::ParserIdentity kRow = {kParserFaroVapoorize, IID_IParserFaroVapoorize, u"Faro"};
  using Assembly = CTokenAssemblyFaroVapoorize;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 1800000}, {gcsRecordingTimeout, 1442688}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},    {gcsRecordSections, 1},         {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    auto controls = kelo::corelib::MakeManaged<CParseFilterCtrl>(kControlsBelowUnitSeparator);
    return kelo::corelib::MakeManaged<CParseFilterUtf8>(controls);
  }
};

}  // namespace kelo::parsers::faro_vapoorize
