/*
 * Chooses how a device's data is read from its subtype number. DescribeDevice runs the base class
 * first and then refuses families that have no reader, while MakeInputChain builds the states, the
 * token assembly and, where needed, the text filter of the family. Both go through FamilyOf and
 * repeat the same family tests, so a new family has to be added to both. States and parse data are
 * replaced together for each family that is read, because the same parser may be described again
 * for another one.
 */
#include "parsers/zared_xkm/zared_xkm_parser.h"

#include <string>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/states.h"
#include "parsers/shell/char_road_parser.h"
#include "parsers/zared_xkm/family_85xx30/token_assembly_zared_85xx30.h"
#include "parsers/zared_xkm/family_868x/zared_868x_chain.h"
#include "parsers/zared_xkm/token_assembly_zared_xkm.h"
#include "parsers/zared_xkm/family_862x/token_assembly_zared_862x.h"
#include "parsers/zared_xkm/family_863x/token_assembly_zared_863x.h"
#include "parsers/zared_xkm/zared_xkm_family.h"

namespace kelo::parsers::zared_xkm {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

// The range test relies on the enumerators from k862x to k863x being the unbroken numbers 1 to 6.
// Subtype 4 gives k85xx30, while -1, 0 and 7 give kXkm; a family numbered above k863x needs the
// upper bound moved as well.
ZaredFamily FamilyOf(LONG subtype) {
  if (subtype >= static_cast<LONG>(ZaredFamily::k862x) && subtype <= static_cast<LONG>(ZaredFamily::k863x)) {
    return static_cast<ZaredFamily>(subtype);
  }
  return ZaredFamily::kXkm;
}

// Without a default case a compiler can warn about an enumerator that has no name yet; the "?" is
// reached only by a value outside the list.
const char* FamilyName(ZaredFamily family) {
  switch (family) {
    case ZaredFamily::kXkm: return "XKM";
    case ZaredFamily::k862x: return "862x";
    case ZaredFamily::k868x: return "868x";
    case ZaredFamily::k85xx32: return "85xx32";
    case ZaredFamily::k85xx30: return "85xx30";
    case ZaredFamily::k7111: return "71xx";
    case ZaredFamily::k863x: return "863x";
  }
  return "?";
}

CZaredXkmParser::CZaredXkmParser(CParserEvents* events) : CFamilyParser(events) {}

HRESULT CZaredXkmParser::DescribeDevice(IDispatch* storage) {
  // The base result is kept and returned for every accepted family, so a success code other than
  // S_OK is passed on unchanged.
  const HRESULT described = CFamilyParser::DescribeDevice(storage);
  if (FAILED(described)) return described;
  const ZaredFamily family = FamilyOf(ReadSubtype(storage));
  if (family == ZaredFamily::kXkm) return described;
  if (family == ZaredFamily::k862x || family == ZaredFamily::k863x) return described;
  if (IsZared868xDesign(family)) return described;
  if (family == ZaredFamily::k85xx30) return described;
  GetLog().Report(std::string("Zared: the model family ") + FamilyName(family) +
                  " is not read by this parser; the device's data is refused");
  return E_NOTIMPL;
}

void CZaredXkmParser::MakeInputChain(LONG subtype) {
  const ZaredFamily family = FamilyOf(subtype);
  if (IsZared868xDesign(family)) {
    SetStates(MakeZared868xStates(this, family).Get());
    SetParseData(MakeZared868xParseData(this, family).Get());
    return;
  }
  if (family == ZaredFamily::k862x || family == ZaredFamily::k863x) {
    // The states follow the family's configuration: its records' sections
    // and sensors are the family's.
    const auto& settings = family == ZaredFamily::k862x ? k862xSettings : ZaredXkmFamily::kSettings;
    // The 862x settings list no sensors, whereas 863x takes the XKM settings with all eight. The
    // configuration is made first because the states are built from it.
    auto config = MakeManagedAs<CGenericConfig, CRegexModuleConfig>(this, settings);
    SetStates(MakeManagedAs<CStates, CStatesGeneric>(config.Get()).Get());
    CManagedObjectPtr<CTokenAssembly> assembly;
    if (family == ZaredFamily::k862x) {
      assembly = MakeManagedAs<CTokenAssembly, family_862x::CTokenAssemblyZared862x>(this);
    } else {
      assembly = MakeManagedAs<CTokenAssembly, family_863x::CTokenAssemblyZared863x>(this);
    }
    auto filter = MakeManagedAs<CParseFilter, CParseFilterUtf8Ext2>();
    SetParseData(MakeManagedAs<CParseData, CParseDataExt>(assembly.Get(), filter.Get()).Get());
    return;
  }
  if (family == ZaredFamily::k85xx30) {
    // The XKM family's states: a family described before may have left its own.
    SetStates(MakeManagedAs<CStates, CStatesGeneric>(shell::MakeFamilyConfig<ZaredXkmFamily>(this).Get()).Get());
    // XML as it came: the XML input reads its encoding itself.
    auto assembly = MakeManagedAs<CTokenAssembly, family_85xx30::CTokenAssemblyZared85xx30>(this);
    SetParseData(MakeManagedAs<CParseData, CParseDataExt>(assembly.Get(), nullptr).Get());
    return;
  }
  // Reached with a family that none of the tests above took. Setting null and returning keeps it
  // from getting the XKM assembly below.
  if (FamilyOf(subtype) != ZaredFamily::kXkm) {
    SetParseData(nullptr);
    return;
  }
  // A family described before may have left states of its own sensors.
  SetStates(MakeManagedAs<CStates, CStatesGeneric>(shell::MakeFamilyConfig<ZaredXkmFamily>(this).Get()).Get());
  auto assembly = MakeManagedAs<CTokenAssembly, CTokenAssemblyZaredXkm>(this);
  auto filter = MakeManagedAs<CParseFilter, CParseFilterUtf8Ext2>();
  SetParseData(MakeManagedAs<CParseData, CParseDataExt>(assembly.Get(), filter.Get()).Get());
}

}  // namespace kelo::parsers::zared_xkm
