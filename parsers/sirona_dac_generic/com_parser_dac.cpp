/*
 * Wires the DAC parser together: the constructor hands the framework its state engine and its line
 * parser, and CreateStoreDevice makes the stream store after the layout RecordSpec gives.
 */
#include "parsers/sirona_dac_generic/com_parser_dac.h"

#include "parsers/sirona_dac_generic/parse_data_dac.h"
#include "parsers/sirona_dac_generic/states_dac.h"
#include "parsers/stream/stream_store.h"

CComParserDacGeneric::CComParserDacGeneric(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::dac::CStatesDac());
  SetParseData(new kelo::parsers::dac::CParseDataDac());
}

void CComParserDacGeneric::GetClsidString(CString& out) const { out = kelo::parsers::dac::kClsidText; }

// A holder that is already filled keeps its store, so a repeated call changes nothing.
bool CComParserDacGeneric::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::dac::RecordSpec());
  return static_cast<bool>(holder);
}
