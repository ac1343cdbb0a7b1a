// The family of the MELAseal 200: the Melag protocol's telegram records, one
// record per batch of sealings laid out as a table (config_melag_seal2.h).
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/melag_seal2/config_melag_seal2.h"
#include "parsers/melag_seal2/token_assembly_melag_seal2.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::melag_seal2 {

struct MelagSeal2Family {
  static constexpr shell::ParserIdentity kRow = {kParserMelagSeal2, IID_IParserMelagSeal2, u"Quorvane"};
  using Config = CConfigMelagSeal2;
  using Assembly = CTokenAssemblyMelagSeal2;
  // The records as the protocol hands them.
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
};

}  // namespace kelo::parsers::melag_seal2
