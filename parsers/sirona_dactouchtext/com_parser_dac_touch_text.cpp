/*
 * Puts the parser together from its parts: the settings drive generic states, while received bytes
 * pass a filter that turns NUL into CR before the token assembly sees them.
 */
#include "parsers/sirona_dactouchtext/com_parser_dac_touch_text.h"

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/sirona_dactouchtext/config_dac_touch_text.h"
#include "parsers/sirona_dactouchtext/token_assembly_dac_touch_text.h"

CComParserSironaDacTouchText::CComParserSironaDacTouchText(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CSironaDacTouchTextConfig(this)));
  SetParseData(new CParseDataExt(new CTokenAssemblySironaDacTouchText(this), new CParseFilterChange('\0', '\r')));
}

void CComParserSironaDacTouchText::GetClsidString(CString& out) const {
  out = kelo::parsers::dac_touch_text::kClsidText;
}

// A holder already filled is kept and counts as success; otherwise a config made just for this
// call creates the device.
bool CComParserSironaDacTouchText::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CSironaDacTouchTextConfig> config(new CSironaDacTouchTextConfig(this));
  return config->CreateStoreDevice(holder);
}
