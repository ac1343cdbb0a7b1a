/*
 * Wires the Holzner pieces into the parser framework: the constructor installs state engine and
 * line cutter, and the store for records follows holzner::RecordSpec, the same description the
 * states use.
 */
#include "parsers/holzner_printout/com_parser_holzner.h"

#include "parsers/holzner_printout/parse_data_holzner.h"
#include "parsers/holzner_printout/states_holzner.h"
#include "parsers/stream/stream_store.h"

using namespace kelo::parsers;

CComParserHolznerGeneric::CComParserHolznerGeneric(CParserEvents* events) : CComParser(events) {
  SetStates(new holzner::CStatesHolzner());
  SetParseData(new holzner::CParseDataHolzner());
}

void CComParserHolznerGeneric::GetClsidString(CString& out) const {
  out = kelo::kGuidText<CLSID_ComParserHolznerGeneric>.text;
}

// Creates a store only for an empty holder; an existing one stays in place.
bool CComParserHolznerGeneric::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<stream::CStoreDeviceStream>(holzner::RecordSpec());
  return static_cast<bool>(holder);
}
