// CCharRoadParser: the parser of a printout family on the character road:
// the Generic states over the family's configuration and the family's own
// character parse data (expression table and handler in one). The store
// device is made over a configuration of its own.
//
// The family names its parse data, or only an expression table that the
// table parse data runs (table_parse_data.h):
//   using ParseData = CParseDataAcme;
// its settings as data, or none for those of a printout read by the clock:
//   static constexpr kelo::parsers::regex::RegexModuleSettings kSettings = {kAcmeSettings, IDS_PARSER_STATE_NAMES};
// or, where the configuration writes something in a way of its own, the
// class that does it (constructed from the parser):
//   using Config = CAcmeConfig;
#pragma once

#include <memory>

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/com_parser.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/framework/states.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/table_parse_data.h"

namespace kelo::parsers::shell {

// A printout whose cycle the clock times: ten minutes connected without a
// line, twenty recording.
inline constexpr std::pair<int, int> kClockedPrintoutValues[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 0},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
};
inline constexpr regex::RegexModuleSettings kClockedPrintout = {kClockedPrintoutValues, IDS_PARSER_STATE_NAMES, {}};

template <class Family>
struct ParseDataOf {
  using Type = CTableParseData<Family>;
};
template <class Family>
  requires requires { typename Family::ParseData; }
struct ParseDataOf<Family> {
  using Type = typename Family::ParseData;
};

template <class Family>
kelo::corelib::CManagedObjectPtr<CGenericConfig> MakeFamilyConfig(CComParser* parser) {
  if constexpr (requires { typename Family::Config; }) {
    return kelo::corelib::MakeManagedAs<CGenericConfig, typename Family::Config>(parser);
  } else if constexpr (requires { Family::kSettings; }) {
    return kelo::corelib::MakeManagedAs<CGenericConfig, CRegexModuleConfig>(parser, Family::kSettings);
  } else {
    return kelo::corelib::MakeManagedAs<CGenericConfig, CRegexModuleConfig>(parser, kClockedPrintout);
  }
}

template <class Family>
class CCharRoadParser : public CComParser {
 public:
  explicit CCharRoadParser(CParserEvents* events) : CComParser(events) {
    SetStates(kelo::corelib::MakeManagedAs<CStates, CStatesGeneric>(MakeFamilyConfig<Family>(this).Get()).Get());
    SetParseData(kelo::corelib::MakeManagedAs<CParseData, typename ParseDataOf<Family>::Type>().Get());
  }

  void GetClsidString(CString& out) const override { out = kGuidText<*Family::kRow.identity.clsid>.text; }

  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override {
    if (holder) return true;
    return MakeFamilyConfig<Family>(this)->CreateStoreDevice(holder);
  }
};

}  // namespace kelo::parsers::shell
