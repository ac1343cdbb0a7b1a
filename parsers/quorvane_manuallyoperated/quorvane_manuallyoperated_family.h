// The family of manually operated processes: whatever text lines arrive,
// OEM text seen as ANSI and control bytes dropped, become one record's
// text, line by line, until the host ends it, the record is full or no
// line comes for twelve hours.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/quorvane_manuallyoperated/config_manually_operated.h"
#include "parsers/quorvane_manuallyoperated/token_assembly_manually_operated.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::manual {

struct ManuallyOperatedFamily {
  static constexpr shell::ParserIdentity kRow = {kParserQuorvaneManuallyOperated,
                                                 IID_IParserQuorvaneManuallyOperated, u"Quorvane"};
  using Config = CManuallyOperatedConfig;
  using Assembly = CTokenAssemblyManuallyOperated;
  // OEM to ANSI first, then every control byte but CR and LF dropped.
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    kelo::corelib::CManagedObjectPtr<CParseFilter> oem = kelo::corelib::MakeManagedAs<CParseFilter, CParseFilterAscii>();
    return kelo::corelib::MakeManagedAs<CParseFilter, CParseFilterCtrl>(0, oem.Get());
  }
};

}  // namespace kelo::parsers::manual
