// The family of Matachana sterilisers' history files: one cycle per file,
// read section by section (token_assembly_matachana_eh.h) after the input
// filters (matachana_input.h).
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/matachana_eh/config_matachana_eh.h"
#include "parsers/matachana_eh/matachana_input.h"
#include "parsers/matachana_eh/token_assembly_matachana_eh.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::matachana {

struct MatachanaEhFamily {
  static constexpr shell::ParserIdentity kRow = {kParserMatachanaEh, IID_IParserMatachanaEh, u"Quorvane"};
  using Config = CMatachanaEhConfig;
  using Assembly = CTokenAssemblyMatachanaEh;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return MakeInputFilters(); }
};

}  // namespace kelo::parsers::matachana
