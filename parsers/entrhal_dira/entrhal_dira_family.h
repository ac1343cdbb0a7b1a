// The family of the Entrhal Dira: the polling protocol's telegram records of
// its Modbus RTU exchange, one record per batch of measurements laid out
// as a table (config_entrhal_dira.h).
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/entrhal_dira/config_entrhal_dira.h"
#include "parsers/entrhal_dira/token_assembly_entrhal_dira.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::entrhal_dira {

struct EntrhalDiraFamily {
  static constexpr shell::ParserIdentity kRow = {kParserEntrhalDira, IID_IParserEntrhalDira, u"Quorvane"};
  using Config = CConfigEntrhalDira;
  using Assembly = CTokenAssemblyEntrhalDira;
  // The records as the protocol hands them.
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
};

}  // namespace kelo::parsers::entrhal_dira
