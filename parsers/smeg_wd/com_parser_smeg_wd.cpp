/*
 * Builds the washer-disinfector parser from a configuration, four chained input filters and a
 * token assembly. The filter passed to another's constructor works before it, so the chain runs
 * from the escape filter outwards.
 */
#include "parsers/smeg_wd/com_parser_smeg_wd.h"

#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_esc.h"
#include "parsers/smeg_wd/config_smeg_wd.h"
#include "parsers/smeg_wd/token_assembly_smeg_wd.h"

namespace {

// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
constexpr int kControlsBelowUnitSeparator = 1;

}  // namespace

CComParserSmegWd::CComParserSmegWd(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CConfigSmegWd(this)));
  auto* escapes = new CParseFilterEsc(0);
  auto* blanks = new CParseFilterChange("\xFE\xFF", ' ', escapes);
  // VT must become LF before the control filter sees it; that filter drops codes below 0x1F except
  // CR and LF, and the line break would be lost.
  auto* line_ends = new CParseFilterChange('\v', '\n', blanks);
  SetParseData(
      new CParseDataExt(new CTokenAssemblySmegWd(this), new CParseFilterCtrl(kControlsBelowUnitSeparator, line_ends)));
}

void CComParserSmegWd::GetClsidString(CString& out) const { out = kelo::parsers::smeg_wd::kClsidText; }

bool CComParserSmegWd::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CConfigSmegWd> config(new CConfigSmegWd(this));
  return config->CreateStoreDevice(holder);
}
