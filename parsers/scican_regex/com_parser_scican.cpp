/*
 * Builds the SciCan parser from a configuration that drives its states and from a line assembly
 * fed through two nested filters.
 */
#include "parsers/scican_regex/com_parser_scican.h"

#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/scican_regex/config_scican.h"
#include "parsers/scican_regex/token_assembly_scican.h"

CComParserSciCanRegEx::CComParserSciCanRegEx(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CSciCanRegExConfig(this)));
  SetParseData(new CParseDataExt(new CTokenAssemblySciCan(this), new CParseFilterAscii(new CParseFilterCtrl(0))));
}

void CComParserSciCanRegEx::GetClsidString(CString& out) const { out = kelo::parsers::scican::kClsidText; }

bool CComParserSciCanRegEx::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // A device already in the holder is kept, so repeated calls build nothing new.
  if (holder) return true;
  // This configuration serves the one call; the managed pointer drops its reference on return.
  CManagedObjectPtr<CSciCanRegExConfig> config(new CSciCanRegExConfig(this));
  return config->CreateStoreDevice(holder);
}
