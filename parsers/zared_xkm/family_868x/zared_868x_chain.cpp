/*
 * Builds the two family-dependent parts of a parser of the 868x design: the states, made over a
 * configuration, and the parse data, which joins a token assembly to the UTF-8 filter. The
 * assembly class is the same for the whole design; what differs is the rules object handed to it.
 * The family test and both factories each spell out the families they accept, so a new family has
 * to be added to all three.
 */
#include "parsers/zared_xkm/family_868x/zared_868x_chain.h"

#include <memory>

#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/shell/char_road_parser.h"
#include "parsers/zared_xkm/family_7111/rules_zared_7111.h"
#include "parsers/zared_xkm/family_85xx32/rules_zared_85xx32.h"
#include "parsers/zared_xkm/family_868x/rules_zared_868x.h"
#include "parsers/zared_xkm/family_868x/token_assembly_zared_868x.h"
#include "parsers/zared_xkm/zared_xkm_family.h"

namespace kelo::parsers::zared_xkm {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

// CConfigZared868x: the XKM settings with the family's eleven sensors.
struct Zared868xConfig {
  static constexpr regex::RegexModuleSettings kSettings = {ZaredXkmFamily::kSettingValues, kIdsStateNames,
                                                           k868xSensors};
};
// CConfigZared7111 and CConfigZared85xx32: the XKM settings and sensors.
struct Zared7111Config {
  // Takes the shared XKM settings unchanged, where 868x combines the same setting values with its
  // own sensors.
  static constexpr regex::RegexModuleSettings kSettings = ZaredXkmFamily::kSettings;
};

}  // namespace

bool IsZared868xDesign(ZaredFamily family) {
  return family == ZaredFamily::k868x || family == ZaredFamily::k7111 || family == ZaredFamily::k85xx32;
}

// 85xx32 shares the configuration of 7111 here, although it has rules of its own in the parse
// data.
CManagedObjectPtr<CStates> MakeZared868xStates(CComParser* parser, ZaredFamily family) {
  if (family == ZaredFamily::k868x) {
    return MakeManagedAs<CStates, CStatesGeneric>(shell::MakeFamilyConfig<Zared868xConfig>(parser).Get());
  }
  if (family == ZaredFamily::k7111 || family == ZaredFamily::k85xx32) {
    return MakeManagedAs<CStates, CStatesGeneric>(shell::MakeFamilyConfig<Zared7111Config>(parser).Get());
  }
  return {};
}

CManagedObjectPtr<CParseData> MakeZared868xParseData(CComParser* parser, ZaredFamily family) {
  std::unique_ptr<const CFamilyRulesZared868x> rules;
  if (family == ZaredFamily::k868x) rules = std::make_unique<CRulesZared868x>();
  if (family == ZaredFamily::k7111) rules = std::make_unique<CRulesZared7111>();
  if (family == ZaredFamily::k85xx32) rules = std::make_unique<CRulesZared85xx32>();
  // No rules means a family outside the design; leaving here keeps the assembly from being built
  // over a null pointer.
  if (!rules) return {};
  // The assembly takes over the rules, so the local pointer is null afterwards.
  auto assembly = MakeManagedAs<CTokenAssembly, CTokenAssemblyZared868x>(parser, std::move(rules));
  auto filter = MakeManagedAs<CParseFilter, CParseFilterUtf8Ext2>();
  return MakeManagedAs<CParseData, CParseDataExt>(assembly.Get(), filter.Get());
}

}  // namespace kelo::parsers::zared_xkm
