#include "parsers/belimed_ics/com_parser_ics.h"

#include "parsers/belimed_ics/config_ics.h"
#include "parsers/belimed_ics/token_assembly_ics.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/states.h"

namespace {

// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
constexpr int kControlsBelowUnitSeparator = 1;

}  // namespace

CComParserIcs::CComParserIcs(CParserEvents* events) : CComParserDescribed(events) {
  SetStates(new CStatesGeneric(new CIcsConfig(this)));
}

void CComParserIcs::MakeInputChain(LONG subtype) {
  CParseFilter* filter = nullptr;
  if (subtype == kelo::parsers::belimed_ics::kSubtypeUtf8) {
    filter = new CParseFilterUtf8Ext2();
  } else {
    filter = new CParseFilterCtrl(kControlsBelowUnitSeparator);
  }
  SetParseData(new CParseDataExt(new CTokenAssemblyIcs(this), filter));
}

void CComParserIcs::GetClsidString(CString& out) const { out = kelo::parsers::belimed_ics::kClsidText; }

bool CComParserIcs::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CIcsConfig> config(new CIcsConfig(this));
  return config->CreateStoreDevice(holder);
}
