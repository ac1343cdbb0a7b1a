#include "parsers/icmedical_cde/com_parser_icmedical.h"

#include "parsers/framework/parse_data.h"
#include "parsers/framework/states.h"
#include "parsers/icmedical_cde/config_icmedical.h"
#include "parsers/icmedical_cde/token_assembly_icmedical.h"

CComParserIcMedicalCde::CComParserIcMedicalCde(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CIcMedicalCdeConfig(this)));
  SetParseData(new CParseDataExt(new CTokenAssemblyIcMedicalCde(this), nullptr));
}

void CComParserIcMedicalCde::GetClsidString(CString& out) const { out = kelo::parsers::icmedical::kClsidText; }

bool CComParserIcMedicalCde::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CIcMedicalCdeConfig> config(new CIcMedicalCdeConfig(this));
  return config->CreateStoreDevice(holder);
}
