/*
 * Puts together the printer-text parser: the constructor installs its state engine and its
 * tokeniser, and the store device is laid out by the record specification that the states file
 * supplies.
 */
#include "parsers/aeskulap_text/com_parser_aes.h"

#include "parsers/aeskulap_text/parse_data_aes.h"
#include "parsers/aeskulap_text/states_aes.h"
#include "parsers/stream/stream_store.h"

CComParserAeskulapText::CComParserAeskulapText(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::aes::CStatesAes());
  SetParseData(new kelo::parsers::aes::CParseDataAes());
}

void CComParserAeskulapText::GetClsidString(CString& out) const { out = kelo::parsers::aes::kClsidText; }

// A device that is already in the holder is kept.
bool CComParserAeskulapText::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::aes::RecordSpec());
  return static_cast<bool>(holder);
}
