/*
 * Builds a PlusTeam parser from the generic states, its configuration and its line handler, all
 * three made with this parser as their argument.
 */
#include "parsers/tbt_plusteam/com_parser_tbt.h"

#include "parsers/framework/parse_data.h"
#include "parsers/framework/states.h"
#include "parsers/tbt_plusteam/config_tbt.h"
#include "parsers/tbt_plusteam/token_assembly_tbt.h"

CComParserTbtPlusTeam::CComParserTbtPlusTeam(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CTbtPlusTeamConfig(this)));
  SetParseData(new CParseDataExt(new CTokenAssemblyTbtPlusTeam(this), nullptr));
}

void CComParserTbtPlusTeam::GetClsidString(CString& out) const { out = kelo::parsers::tbt::kClsidText; }

// A holder that is already filled is left alone and counts as success; otherwise a configuration
// made just for this call fills it.
bool CComParserTbtPlusTeam::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CTbtPlusTeamConfig> config(new CTbtPlusTeamConfig(this));
  return config->CreateStoreDevice(holder);
}
