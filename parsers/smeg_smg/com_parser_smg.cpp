/*
 * Builds the Smeg printout parser from a configuration, a filter chain and a token assembly. Input
 * passes the filters first, so the assembly matches its expressions against cleaned lines and
 * sends tokens on to the states that the configuration sets up.
 */
#include "parsers/smeg_smg/com_parser_smg.h"

#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/smeg_smg/config_smg.h"
#include "parsers/smeg_smg/token_assembly_smg.h"

namespace {

constexpr char kPrintedDegree = '{';
constexpr char kDegreeSign = '\xB0';
// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
constexpr int kControlsBelowUnitSeparator = 1;

}  // namespace

CComParserSmg::CComParserSmg(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CSmgConfig(this)));
  auto* degrees = new CParseFilterChange(kPrintedDegree, kDegreeSign);
  SetParseData(
      new CParseDataExt(new CTokenAssemblySmg(this), new CParseFilterCtrl(kControlsBelowUnitSeparator, degrees)));
}

void CComParserSmg::GetClsidString(CString& out) const { out = kelo::parsers::smeg_smg::kClsidText; }

// A holder that is already filled is left alone and counts as success. Otherwise a configuration
// made just for this call creates the device, and its result is passed on.
bool CComParserSmg::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CSmgConfig> config(new CSmgConfig(this));
  return config->CreateStoreDevice(holder);
}
