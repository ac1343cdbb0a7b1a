/*
 * Sets up the parser by handing its states and its packet cutter to the base class, and creates
 * the stream store device only while the caller's holder is empty, so a repeated call keeps the
 * existing one.
 */
#include "parsers/melag_generic/com_parser_melag.h"

#include "parsers/melag_generic/parse_data_melag.h"
#include "parsers/melag_generic/states_melag.h"
#include "parsers/stream/stream_store.h"

CComParserMelagGeneric::CComParserMelagGeneric(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::melag::CStatesMelag());
  SetParseData(new kelo::parsers::melag::CParseDataMelag());
}

void CComParserMelagGeneric::GetClsidString(CString& out) const { out = kelo::parsers::melag::kClsidText; }

bool CComParserMelagGeneric::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::melag::RecordSpec());
  return static_cast<bool>(holder);
}
