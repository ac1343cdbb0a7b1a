/*
 * Wires the parser together: the constructor installs generic states driven by the report's
 * configuration, and parse data that passes the filtered input to the line assembly.
 */
#include "parsers/jnj_nx100/com_parser_nx100.h"

#include "parsers/framework/parse_data.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_remove.h"
#include "parsers/input_filters/parse_filter_unicode.h"
#include "parsers/jnj_nx100/config_nx100.h"
#include "parsers/jnj_nx100/token_assembly_nx100.h"

CComParserJnjNx100::CComParserJnjNx100(CParserEvents* events) : CComParserExt(events) {
  SetStates(new CStatesGeneric(new CConfigJnjNx100(this)));
  // UTF-16 to UTF-8 first; NUL characters then carry no text.
  auto* utf8 = new CParseFilterUnicode();
  SetParseData(new CParseDataExt(new CTokenAssemblyJnjNx100(this), new CParseFilterRemove('\0', utf8)));
}

void CComParserJnjNx100::GetClsidString(CString& out) const { out = kelo::parsers::nx100::kClsidText; }

// A holder that is already filled counts as success and is left alone; otherwise a configuration
// made just for this call fills it.
bool CComParserJnjNx100::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CConfigJnjNx100> config(new CConfigJnjNx100(this));
  return config->CreateStoreDevice(holder);
}
