// The family of the CertoClav Steri24, which either prints (its printer's
// codes removed, its private graphics read as the degree sign) or writes
// report lines (UTF-8 text read as ANSI); the device subtype says which.
//
// A Steri24 cycle takes its start and end from the printed dates and times,
// has program, result and error code, and two sensors sampled on the
// printed times.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/certoclav_steri24/token_assembly_certoclav.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/described_parser.h"

namespace kelo::parsers::certoclav {

// The device subtype the device module chooses: the printer's output;
// anything else is report lines.
inline constexpr int kSubtypePrinter = 1;

inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{066C5E80-AE41-4E8D-9C80-488FB26C3E9B}"},
    {"Sensor02", "{066C5E81-AE41-4E8D-9C80-488FB26C3E9B}"},
};

struct Steri24Family {
  static constexpr shell::ParserIdentity kRow = {kParserCertoClavSteri24, IID_IParserCertoClavSteri24, u"CertoClav"};
  using Assembly = CTokenAssemblyCertoClavSteri24;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 3600000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},   {gcsRecordSections, 1},          {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors};
  // The printer's filters for the printer subtype, else UTF-8 read as ANSI
  // (steri24_filters.cpp).
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters(LONG subtype);
};

}  // namespace kelo::parsers::certoclav
