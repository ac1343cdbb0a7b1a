/*
 * Assembles the Edge parser from framework parts: a generic state object driven by the Edge
 * configuration, and parse data that joins the token assembly to a chain of text filters.
 */
#include "parsers/tuttnauer_edge/com_parser_tuttnauer_edge.h"

#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/states.h"
#include "parsers/tuttnauer_edge/config_tuttnauer_edge.h"
#include "parsers/tuttnauer_edge/token_assembly_tuttnauer_edge.h"

CComParserTuttnauerEdge::CComParserTuttnauerEdge(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CConfigTuttnauerEdge(this)));
  // Each later filter takes the one made before it, so this order of construction fixes the chain.
  auto* utf8 = new CParseFilterUtf8Ext2();
  auto* tabs = new CParseFilterChange('\t', ' ', utf8);
  auto* controls = new CParseFilterCtrl(1, tabs);
  SetParseData(new CParseDataExt(new CTokenAssemblyTuttnauerEdge(this), controls));
}

void CComParserTuttnauerEdge::GetClsidString(CString& out) const { out = kelo::parsers::edge::kClsidText; }

bool CComParserTuttnauerEdge::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // This call uses its own configuration object, separate from the one given to the states.
  CManagedObjectPtr<CConfigTuttnauerEdge> config(new CConfigTuttnauerEdge(this));
  return config->CreateStoreDevice(holder);
}
