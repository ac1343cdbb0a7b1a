#include "parsers/bandelin_trison/com_parser_bandelin.h"

#include "parsers/bandelin_trison/config_bandelin.h"
#include "parsers/bandelin_trison/token_assembly_bandelin.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"

CComParserBandelinTrison::CComParserBandelinTrison(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CBandelinTrisonConfig(this)));
  SetParseData(new CParseDataExt(new CTokenAssemblyBandelinTrison(this), new CParseFilterChange('\0', '\r')));
}

void CComParserBandelinTrison::GetClsidString(CString& out) const { out = kelo::parsers::bandelin::kClsidText; }

bool CComParserBandelinTrison::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CBandelinTrisonConfig> config(new CBandelinTrisonConfig(this));
  return config->CreateStoreDevice(holder);
}
