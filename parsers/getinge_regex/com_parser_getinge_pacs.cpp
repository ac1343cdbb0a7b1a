/*
 * Assembles the Pacs parser from a state machine over the Pacs configuration and parse data that
 * joins a filter chain to the Pacs token assembly.
 */
#include "parsers/getinge_regex/com_parser_getinge_pacs.h"

#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/getinge_regex/config_getinge_pacs.h"
#include "parsers/getinge_regex/token_assembly_pacs.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_esc.h"

namespace {

// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
constexpr int kControlsBelowUnitSeparator = 1;

}  // namespace

CComParserGetingeRegExPacs::CComParserGetingeRegExPacs(CParserEvents* events) : CComParserExt(events) {
  SetStates(new CStatesGeneric(new CGetingeRegExPacsConfig(this)));
  // The innermost filter runs first. Were control codes dropped before the escape sequences, the
  // ESC byte (0x1B) would vanish and the rest of each sequence would remain as text.
  auto* controls = new CParseFilterCtrl(kControlsBelowUnitSeparator, new CParseFilterEsc(0));
  SetParseData(new CParseDataExt(new CTokenAssemblyPacs(this), new CParseFilterAscii(controls)));
}

void CComParserGetingeRegExPacs::GetClsidString(CString& out) const { out = kelo::parsers::getinge::kPacsClsidText; }

bool CComParserGetingeRegExPacs::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // A device already in the holder is kept and reported as success.
  if (holder) return true;
  CManagedObjectPtr<CGetingeRegExPacsConfig> config(new CGetingeRegExPacsConfig(this));
  return config->CreateStoreDevice(holder);
}
