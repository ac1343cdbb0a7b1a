#include "parsers/faro_generic/com_parser_faro_generic.h"

#include "parsers/faro_generic/parse_data_faro.h"
#include "parsers/faro_generic/states_faro.h"
#include "parsers/stream/stream_store.h"

CComParserFaroGeneric::CComParserFaroGeneric(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::faro::CStatesFaro());
  SetParseData(new kelo::parsers::faro::CParseDataFaro());
}

void CComParserFaroGeneric::GetClsidString(CString& out) const { out = kelo::parsers::faro::kGenericClsidText; }

bool CComParserFaroGeneric::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) {
    holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::faro::GenericRecordSpec());
  }
  return static_cast<bool>(holder);
}
