/*
 * Joins the state engine and the line cutter into one parser and supplies the record layout its
 * store device uses.
 */
#include "parsers/satelec_text/com_parser_sax.h"

#include "parsers/satelec_text/parse_data_sax.h"
#include "parsers/satelec_text/states_sax.h"
#include "parsers/stream/stream_store.h"

CComParserSatelecText::CComParserSatelecText(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::sax::CStatesSax());
  SetParseData(new kelo::parsers::sax::CParseDataSax());
}

void CComParserSatelecText::GetClsidString(CString& out) const { out = kelo::parsers::sax::kClsidText; }

bool CComParserSatelecText::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // A holder that is already filled is kept, so repeated calls return true without replacing the
  // device.
  if (!holder) holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::sax::RecordSpec());
  return static_cast<bool>(holder);
}
