/*
 * Equips the packet stream parser: the constructor hands the framework the state engine and the
 * packet cutter. The storage device takes its layout from RecordSpec, the same description that
 * the cycle's own writers use.
 */
#include "parsers/zared_printout/com_parser_zared.h"

#include "parsers/stream/stream_store.h"
#include "parsers/zared_printout/parse_data_zared.h"
#include "parsers/zared_printout/states_zared.h"

CComParserZaredPrfGeneric::CComParserZaredPrfGeneric(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::zared::CStatesZaredPrf());
  SetParseData(new kelo::parsers::zared::CParseDataZaredPrf());
}

void CComParserZaredPrfGeneric::GetClsidString(CString& out) const { out = kelo::parsers::zared::kClsidText; }

bool CComParserZaredPrfGeneric::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::zared::RecordSpec());
  return static_cast<bool>(holder);
}
