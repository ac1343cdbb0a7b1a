/*
 * Wires the DS50 parser together: the constructor hands the framework states built on the DS50
 * configuration, and parse data that pair the DS50 token assembly with the shared filter chain.
 */
#include "parsers/steelco_ds/com_parser_steelco_ds50.h"

#include "parsers/framework/states.h"
#include "parsers/steelco_ds/config_steelco.h"
#include "parsers/steelco_ds/steelco_printout.h"
#include "parsers/steelco_ds/token_assembly_steelco_ds50.h"

CComParserSteelCoDs50::CComParserSteelCoDs50(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CConfigSteelCoDs50(this)));
  SetParseData(new CParseDataExt(new CTokenAssemblySteelCoDs50(this), kelo::parsers::steelco::MakePrinterChain(true)));
}

void CComParserSteelCoDs50::GetClsidString(CString& out) const { out = kelo::parsers::steelco::kDs50ClsidText; }

bool CComParserSteelCoDs50::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // A holder that is already filled counts as success and keeps its device; otherwise a
  // short-lived configuration creates one.
  if (holder) return true;
  CManagedObjectPtr<CConfigSteelCoDs50> config(new CConfigSteelCoDs50(this));
  return config->CreateStoreDevice(holder);
}
