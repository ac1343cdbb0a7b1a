/*
 * Installs the Melag state engine and parse data on the common parser base, and builds the store
 * device from the record spec that the state engine also uses.
 */
#include "parsers/melag_text/com_parser_melag_text.h"

#include "parsers/melag_text/parse_data_mex.h"
#include "parsers/melag_text/states_mex.h"
#include "parsers/stream/stream_store.h"

CComParserMelagText::CComParserMelagText(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::melag_text::CStatesMex());
  SetParseData(new kelo::parsers::melag_text::CParseDataMex());
}

void CComParserMelagText::GetClsidString(CString& out) const { out = kelo::parsers::melag_text::kClsidText; }

// A holder that already has a device keeps it, so a second call replaces nothing and returns true.
bool CComParserMelagText::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) {
    holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::melag_text::RecordSpec());
  }
  return static_cast<bool>(holder);
}
