// The family of Faro Nisea printouts: printer codes and control codes are
// removed and the OEM text read as ANSI before the lines are matched.
//
// A Faro Nisea cycle takes its start and end from the printed dates and
// times, has program, result and error code, and two sensors sampled on the
// printed times of day.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/faro_nisea/token_assembly_faro_nisea.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_printer.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::faro_nisea {

inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{271E2AB0-E7F3-4D04-8AC4-601E8B440B4A}"},
    {"Sensor02", "{271E2AB1-E7F3-4D04-8AC4-601E8B440B4A}"},
};
// Samples are printed with one decimal and stored in tenths.
inline constexpr double kSampleFactor = 10.0;

// The input filters' codes.
// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
inline constexpr int kControlsBelowUnitSeparator = 1;

struct FaroNiseaFamily {
  static constexpr shell::ParserIdentity kRow = {kParserFaroNisea, IID_IParserFaroNisea, u"Faro"};
  using Assembly = CTokenAssemblyFaroNisea;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 1800000}, {gcsRecordingTimeout, 1800000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},    {gcsRecordSections, 1},         {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors};

  // The printer filter holds a line back until its end.
  static constexpr std::size_t kInputGrowth = 1;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    // The printer filter holds text back until a code completes: the line ends
    // are its codes, so that every line, the last one too, is handed on as it
    // ends.
    auto printer = kelo::corelib::MakeManaged<CParseFilterPrinter>();
    printer->AddCode('\n', 0, PrinterCodeAction::kKeepByte, 0);
    printer->AddCode('\r', 0, PrinterCodeAction::kKeepByte, 0);
    auto controls = kelo::corelib::MakeManaged<CParseFilterCtrl>(kControlsBelowUnitSeparator, printer);
    return kelo::corelib::MakeManaged<CParseFilterAscii>(controls);
  }
};

}  // namespace kelo::parsers::faro_nisea
