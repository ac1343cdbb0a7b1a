/*
 * Puts the receipt parser together: the states with their configuration, and the token assembly
 * behind two chained input filters. The printer filter has to meet ESC and GS first, since the
 * control filter drops both and would leave their parameter bytes behind as text.
 */
#include "parsers/faro_regex/com_parser_faro_regex.h"

#include "parsers/faro_regex/config_faro_regex.h"
#include "parsers/faro_regex/faro_expressions.h"
#include "parsers/faro_regex/token_assembly_faro_regex.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_printer.h"

namespace {

// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
constexpr int kControlsBelowUnitSeparator = 1;

}  // namespace

CComParserFaroRegEx::CComParserFaroRegEx(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CConfigFaroRegEx(this)));
  auto* printer = new CParseFilterPrinter();
  kelo::parsers::faro::AddPrinterCodes(*printer);
  SetParseData(
      new CParseDataExt(new CTokenAssemblyFaroRegEx(this), new CParseFilterCtrl(kControlsBelowUnitSeparator, printer)));
}

void CComParserFaroRegEx::GetClsidString(CString& out) const { out = kelo::parsers::faro::kClsidText; }

bool CComParserFaroRegEx::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // A device already in the holder is kept and counts as success. Otherwise a second
  // configuration, apart from the one given to the states, creates it.
  if (holder) return true;
  CManagedObjectPtr<CConfigFaroRegEx> config(new CConfigFaroRegEx(this));
  return config->CreateStoreDevice(holder);
}
