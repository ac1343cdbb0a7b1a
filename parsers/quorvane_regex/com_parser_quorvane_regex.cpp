#include "parsers/quorvane_regex/com_parser_quorvane_regex.h"

#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/quorvane_regex/config_quorvane_regex.h"
#include "parsers/quorvane_regex/token_assembly_quorvane.h"

namespace {

// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
constexpr int kControlsBelowUnitSeparator = 1;

}  // namespace

CComParserQuorvaneRegEx::CComParserQuorvaneRegEx(CParserEvents* events) : CComParserExt(events) {
  SetStates(new CStatesGeneric(new CQuorvaneRegExConfig(this)));
  SetParseData(new CParseDataExt(new CTokenAssemblyQuorvane(this), new CParseFilterCtrl(kControlsBelowUnitSeparator)));
}

void CComParserQuorvaneRegEx::GetClsidString(CString& out) const { out = kelo::parsers::quorvane::kClsidText; }

bool CComParserQuorvaneRegEx::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CQuorvaneRegExConfig> config(new CQuorvaneRegExConfig(this));
  return config->CreateStoreDevice(holder);
}
