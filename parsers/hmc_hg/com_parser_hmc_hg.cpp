/*
 * Puts the HG parser together from its states, its parse data and a stream store laid out by
 * HgRecordSpec.
 */
#include "parsers/hmc_hg/com_parser_hmc_hg.h"

#include "parsers/hmc_hg/parse_data_hg.h"
#include "parsers/hmc_hg/states_hg.h"
#include "parsers/stream/stream_store.h"

CComParserHmcHg::CComParserHmcHg(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::hmc::CStatesHg());
  SetParseData(new kelo::parsers::hmc::CParseDataHg());
}

void CComParserHmcHg::GetClsidString(CString& out) const { out = kelo::parsers::hmc::kHgClsidText; }

bool CComParserHmcHg::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // A holder that is already filled keeps its store, so a repeated call replaces nothing.
  if (!holder) holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::hmc::HgRecordSpec());
  return static_cast<bool>(holder);
}
