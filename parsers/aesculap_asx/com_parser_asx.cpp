/*
 * Puts together the parser from its parts: the constructor installs the state engine and the chain
 * that turns incoming bytes into tokens. The store device is made by the same configuration class
 * that the states are built on.
 */
#include "parsers/aesculap_asx/com_parser_asx.h"

#include "parsers/aesculap_asx/config_asx.h"
#include "parsers/aesculap_asx/token_assembly_asx.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_remove.h"

CComParserAsx::CComParserAsx(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CAsxConfig(this)));
  auto* carriage_returns = new CParseFilterRemove('\r');
  auto* controls = new CParseFilterCtrl(0, carriage_returns);
  SetParseData(new CParseDataExt(new CTokenAssemblyAsx(this), new CParseFilterAscii(controls)));
}

void CComParserAsx::GetClsidString(CString& out) const { out = kelo::parsers::asx::kClsidText; }

// A holder that is already filled is kept and counts as success; otherwise a configuration made
// for this call supplies the device.
bool CComParserAsx::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CAsxConfig> config(new CAsxConfig(this));
  return config->CreateStoreDevice(holder);
}
