/*
 * Supplies the common parser base with the MediSafe state engine and parse data, and answers its
 * requests for the class identity text and the store device.
 */
#include "parsers/medisafe_generic/com_parser_medisafe.h"

#include "parsers/medisafe_generic/parse_data_medisafe.h"
#include "parsers/medisafe_generic/states_medisafe.h"
#include "parsers/stream/stream_store.h"

CComParserMediSafeGeneric::CComParserMediSafeGeneric(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::medisafe::CStatesMediSafe());
  SetParseData(new kelo::parsers::medisafe::CParseDataMediSafe());
}

void CComParserMediSafeGeneric::GetClsidString(CString& out) const { out = kelo::parsers::medisafe::kClsidText; }

bool CComParserMediSafeGeneric::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // A holder that is already filled keeps its device, so repeated calls do not replace it.
  if (!holder) {
    holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::medisafe::RecordSpec());
  }
  return static_cast<bool>(holder);
}
