// The Melag sealers that write text reports: a header of numbered lines,
// then a table of seals separated by "|".
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/melag_seal3/config_melag_seal3.h"
#include "parsers/melag_seal3/token_assembly_melag_seal3.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::melag_seal3 {

struct MelagSeal3Family {
  static constexpr shell::ParserIdentity kRow = {kParserMelagSeal3, IID_IParserMelagSeal3, u"Melag"};
  using Assembly = CTokenAssemblyMelagSeal3;
  using Config = CConfigMelagSeal3;
  // The report's bytes go in as they come.
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
};

}  // namespace kelo::parsers::melag_seal3
