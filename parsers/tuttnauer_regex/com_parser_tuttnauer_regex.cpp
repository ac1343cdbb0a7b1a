#include "parsers/tuttnauer_regex/com_parser_tuttnauer_regex.h"

#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/tuttnauer_regex/config_tuttnauer_regex.h"
#include "parsers/tuttnauer_regex/token_assembly_tuttnauer.h"

namespace {

// The printer's line end besides CR and LF.
constexpr char kDeviceLineEnd = 0x12;

}  // namespace

CComParserTuttnauerRegEx::CComParserTuttnauerRegEx(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CTuttnauerRegExConfig(this)));
  auto* line_ends = new CParseFilterChange(kDeviceLineEnd, '\n');
  auto* controls = new CParseFilterCtrl(0, line_ends);
  SetParseData(new CParseDataExt(new CTokenAssemblyTuttnauer(this), new CParseFilterAscii(controls)));
}

void CComParserTuttnauerRegEx::GetClsidString(CString& out) const { out = kelo::parsers::tuttnauer::kClsidText; }

bool CComParserTuttnauerRegEx::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CTuttnauerRegExConfig> config(new CTuttnauerRegExConfig(this));
  return config->CreateStoreDevice(holder);
}
