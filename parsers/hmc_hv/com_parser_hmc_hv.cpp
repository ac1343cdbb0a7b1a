/*
 * Wires the HV pieces into the parser framework: the constructor installs the state engine and the
 * line cutter, and the store for records is built from the same HvRecordSpec that the cycle writes
 * by.
 */
#include "parsers/hmc_hv/com_parser_hmc_hv.h"

#include "parsers/hmc_hv/parse_data_hv.h"
#include "parsers/hmc_hv/states_hv.h"
#include "parsers/stream/stream_store.h"

CComParserHmcHv::CComParserHmcHv(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::hmc::CStatesHv());
  SetParseData(new kelo::parsers::hmc::CParseDataHv());
}

void CComParserHmcHv::GetClsidString(CString& out) const { out = kelo::parsers::hmc::kHvClsidText; }

// A store already in the holder is kept, so repeated calls do not replace it.
bool CComParserHmcHv::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::hmc::HvRecordSpec());
  return static_cast<bool>(holder);
}
