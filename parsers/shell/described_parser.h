// CDescribedParser: the parser of a family whose input filters (and, where
// it says so, handler) follow the device subtype. Its parse data is made
// when the device is described, anew by each description; until the first
// one bytes, ticks and requests are refused (com_parser_described.h). The
// Generic states over the family's configuration are made once, with the
// parser, so that a description keeps the cycle they are timing.
//
// The family names, besides its identity row and its configuration (as on
// the character road, char_road_parser.h), the outermost filter for a
// subtype (null: bytes as they come):
//   static CManagedObjectPtr<CParseFilter> Filters(LONG subtype);
// and its token assembly, made from the parser, either as a type:
//   using Assembly = CTokenAssemblyAcme;
// or, where the subtype chooses it:
//   static CManagedObjectPtr<CTokenAssembly> AssemblyFor(CComParser* parser, LONG subtype);
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/regex_module/com_parser_described.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::shell {

template <class Family>
kelo::corelib::CManagedObjectPtr<CTokenAssembly> MakeDescribedAssembly(CComParser* parser, LONG subtype) {
  if constexpr (requires { Family::AssemblyFor(parser, subtype); }) {
    return Family::AssemblyFor(parser, subtype);
  } else {
    return kelo::corelib::MakeManagedAs<CTokenAssembly, typename Family::Assembly>(parser);
  }
}

template <class Family>
class CDescribedParser : public CFamilyParser<Family, CComParserDescribed> {
 public:
  using CFamilyParser<Family, CComParserDescribed>::CFamilyParser;

 protected:
  void MakeInputChain(LONG subtype) override {
    kelo::corelib::CManagedObjectPtr<CTokenAssembly> assembly = MakeDescribedAssembly<Family>(this, subtype);
    kelo::corelib::CManagedObjectPtr<CParseFilter> filters = Family::Filters(subtype);
    this->SetParseData(kelo::corelib::MakeManagedAs<CParseData, CParseDataExt>(assembly.Get(), filters.Get()).Get());
  }
};

}  // namespace kelo::parsers::shell
