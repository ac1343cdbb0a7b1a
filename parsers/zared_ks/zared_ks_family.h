// The family of Zared KS washer printouts: the printer's OEM text converted
// to the installation's ANSI page, its control sequences removed, then cut
// into lines that the KS line table reads. A cycle runs from the date line
// to the closing rule of "=" characters.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"
#include "parsers/zared_ks/ks_filters.h"
#include "parsers/zared_ks/token_assembly_zared_ks.h"

namespace kelo::parsers::zared_ks {

struct ZaredKsFamily {
  static constexpr shell::ParserIdentity kRow = {kParserZaredKs, IID_IParserZaredKs, u"Zared"};
  using Assembly = CTokenAssemblyZaredKs;
  // Start and end from the printed date and times; a washer cycle takes
  // well under an hour, a connection is kept half an hour without output.
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 1800000}, {gcsRecordingTimeout, 3600000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},           {gcsOptionalProperties, 31},    {gcsRequestHandling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return MakeKsFilters(); }
  // The printer filter holds up to four bytes back until a code completes:
  // a call may hand on more than it gave, never more than all calls gave.
  static constexpr std::size_t kInputGrowth = 1;
};

}  // namespace kelo::parsers::zared_ks
