#include "parsers/atos_awd/com_parser_atos_awd.h"

#include "parsers/atos_awd/config_atos_awd.h"
#include "parsers/atos_awd/token_assembly_atos_awd.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_sequence.h"

namespace {

constexpr char kDc1 = 0x11;

}  // namespace

CComParserAtOsAwd::CComParserAtOsAwd(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CAtOsAwdConfig(this)));
  // In the order a byte passes them (the innermost first).
  auto* printer_commands = new CParseFilterSequence(kDc1, '\r', '~');
  auto* blanks = new CParseFilterChange('\xFF', ' ', printer_commands);
  auto* degrees = new CParseFilterChange('\xF8', '\xB0', blanks);
  auto* rules = new CParseFilterChange('\xC4', '.', degrees);
  SetParseData(new CParseDataExt(new CTokenAssemblyAtOsAwd(this), rules));
}

void CComParserAtOsAwd::GetClsidString(CString& out) const { out = kelo::parsers::atos_awd::kClsidText; }

bool CComParserAtOsAwd::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CAtOsAwdConfig> config(new CAtOsAwdConfig(this));
  return config->CreateStoreDevice(holder);
}
