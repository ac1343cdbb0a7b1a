/*
 * Builds everything that depends on the device subtype: the configuration, the states over it, and
 * the token assembly with its input filters. Until a subtype has been given there is no
 * configuration, and so no store device either.
 */
#include "parsers/belimed_regex/com_parser_belimed_regex.h"

#include "parsers/belimed_regex/config_belimed_regex.h"
#include "parsers/belimed_regex/token_assembly_belimed_var01.h"
#include "parsers/belimed_regex/token_assembly_belimed_var02.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_esc.h"
#include "parsers/input_filters/parse_filter_remove.h"

namespace {

// Variant B's printer sends this byte where nothing is printed.
constexpr char kFiller = '\x99';
// Mode 1 drops the codes below 0x1F and 0x7F; mode 0 every C control.
constexpr int kAnyControl = 0;
constexpr int kControlsBelowUnitSeparator = 1;

// Each filter is handed the one that works before it, so the innermost, for escape sequences, sees
// the bytes first. Control codes go only after that, since an escape sequence begins with one.
CParseFilter* MakeChain(char removed, int controls) {
  auto* escapes = new CParseFilterEsc(CParseFilterEsc::kExtendedCommands);
  auto* removal = new CParseFilterRemove(removed, escapes);
  return new CParseFilterAscii(new CParseFilterCtrl(controls, removal));
}

}  // namespace

CComParserBelimedRegEx::CComParserBelimedRegEx(CParserEvents* events) : CComParserDescribed(events) {}

// The configuration must be set before the states, which are made from it. All parts are replaced
// together, so that no variant runs with the other's handler or filters.
void CComParserBelimedRegEx::MakeInputChain(LONG subtype) {
  if (subtype == kelo::parsers::belimed::kSubtypeShortPrintout) {
    config_ = new CBelimedRegExConfigVar02(this);
    SetStates(new CStatesGeneric(config_.Get()));
    SetParseData(new CParseDataExt(new CTokenAssemblyBelimedVar02(this), MakeChain(kFiller, kControlsBelowUnitSeparator)));
  } else {
    config_ = new CBelimedRegExConfigVar01(this);
    SetStates(new CStatesGeneric(config_.Get()));
    SetParseData(new CParseDataExt(new CTokenAssemblyBelimedVar01(this), MakeChain('\r', kAnyControl)));
  }
}

void CComParserBelimedRegEx::GetClsidString(CString& out) const { out = kelo::parsers::belimed::kClsidText; }

// A holder that is already filled is left as it is and counts as success.
bool CComParserBelimedRegEx::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  if (!config_) return false;
  return config_->CreateStoreDevice(holder);
}
