/*
 * Assembles the Drs50 parser from its states, token assembly and printer filter chain, and
 * supplies its class id text and store device.
 */
#include "parsers/steelco_ds/com_parser_steelco_drs50.h"

#include "parsers/framework/states.h"
#include "parsers/steelco_ds/config_steelco.h"
#include "parsers/steelco_ds/steelco_printout.h"
#include "parsers/steelco_ds/token_assembly_steelco_drs50.h"

CComParserSteelCoDrs50::CComParserSteelCoDrs50(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CConfigSteelCoDrs50(this)));
  SetParseData(new CParseDataExt(new CTokenAssemblySteelCoDrs50(this), kelo::parsers::steelco::MakePrinterChain(false)));
}

void CComParserSteelCoDrs50::GetClsidString(CString& out) const { out = kelo::parsers::steelco::kDrs50ClsidText; }

// A device already in the holder is kept and counts as success; otherwise a configuration made
// just for this call creates it.
bool CComParserSteelCoDrs50::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CConfigSteelCoDrs50> config(new CConfigSteelCoDrs50(this));
  return config->CreateStoreDevice(holder);
}
