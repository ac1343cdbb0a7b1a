// The family of TecnoGaz Aura autoclaves, whose cycles the protocol fetches
// from the maker's web service as JSON replies: the list of cycles, the
// report of a cycle and the pages of its sample stream. The input chain is
// made when the device is described (UTF-8 turned into the installation's
// ANSI page before the reader sees it); until then bytes and requests are
// refused.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/described_parser.h"
#include "parsers/tecnogaz_rest/aura_sensors.h"
#include "parsers/tecnogaz_rest/token_assembly_tecnogaz_aura.h"

namespace kelo::parsers::tecnogaz {

struct TecnoGazRestFamily {
  static constexpr shell::ParserIdentity kRow = {kParserTecnoGazRest, IID_IParserRest, u"Quorvane"};
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 15},    {gcsRecordSections, 1},
      {gcsSampling, 1},             {gcsRecordingFlags, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kRecordSensors};
  using Assembly = CTokenAssemblyTecnoGazAura;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters(LONG /*subtype*/) { return kelo::corelib::MakeManaged<CParseFilterUtf8Ext2>(); }
};

}  // namespace kelo::parsers::tecnogaz
