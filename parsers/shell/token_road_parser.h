// CTokenRoadParser: the parser of a printout family on the token road: the
// Generic states over the family's configuration, and the family's token
// assembly behind its input filters. The store device is made over a
// configuration of its own.
//
// The family names, besides its identity row and its configuration (as on
// the character road, char_road_parser.h):
//   using Assembly = CTokenAssemblyAcme;               // made from the parser
//   static CManagedObjectPtr<CParseFilter> Filters();  // the outermost filter; null: bytes as they come
// and, where describing the device reads more than the base does (the
// device subtype, say), the parser base that does it:
//   using Base = CComParserExt;
#pragma once

#include <memory>

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/shell/char_road_parser.h"
#include "parsers/shell/parser_identity.h"

namespace kelo::parsers::shell {

template <class Family>
struct ParserBaseOf {
  using Type = CComParser;
};
template <class Family>
  requires requires { typename Family::Base; }
struct ParserBaseOf<Family> {
  using Type = typename Family::Base;
};

template <class Family>
class CTokenRoadParser : public ParserBaseOf<Family>::Type {
 public:
  using Base = typename ParserBaseOf<Family>::Type;

  explicit CTokenRoadParser(CParserEvents* events) : Base(events) {
    this->SetStates(kelo::corelib::MakeManagedAs<CStates, CStatesGeneric>(MakeFamilyConfig<Family>(this).Get()).Get());
    kelo::corelib::CManagedObjectPtr<CTokenAssembly> assembly = kelo::corelib::MakeManagedAs<CTokenAssembly, typename Family::Assembly>(this);
    kelo::corelib::CManagedObjectPtr<CParseFilter> filters = Family::Filters();
    this->SetParseData(kelo::corelib::MakeManagedAs<CParseData, CParseDataExt>(assembly.Get(), filters.Get()).Get());
  }

  void GetClsidString(CString& out) const override { out = kGuidText<*Family::kRow.identity.clsid>.text; }

  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override {
    if (holder) return true;
    return MakeFamilyConfig<Family>(this)->CreateStoreDevice(holder);
  }
};

}  // namespace kelo::parsers::shell
