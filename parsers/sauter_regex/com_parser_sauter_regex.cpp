/*
 * Builds the parser from generic states driven by the Sauter configuration, a token assembly and a
 * chain of input filters.
 */
#include "parsers/sauter_regex/com_parser_sauter_regex.h"

#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/sauter_regex/config_sauter_regex.h"
#include "parsers/sauter_regex/token_assembly_sauter.h"

namespace {

// The printer's own line end.
constexpr char kDc2 = 0x12;

}  // namespace

CComParserSauterRegEx::CComParserSauterRegEx(CParserEvents* events) : CComParserExt(events) {
  SetStates(new CStatesGeneric(new CSauterRegExConfig(this)));
  // 0x12 is itself a control code, so it must become a line feed before control codes are dropped,
  // or neighbouring lines would run together.
  auto* line_ends = new CParseFilterChange(kDc2, '\n');
  auto* controls = new CParseFilterCtrl(0, line_ends);
  SetParseData(new CParseDataExt(new CTokenAssemblySauter(this), new CParseFilterAscii(controls)));
}

void CComParserSauterRegEx::GetClsidString(CString& out) const { out = kelo::parsers::sauter::kClsidText; }

bool CComParserSauterRegEx::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  // This configuration serves only this call and is released on return.
  CManagedObjectPtr<CSauterRegExConfig> config(new CSauterRegExConfig(this));
  return config->CreateStoreDevice(holder);
}
