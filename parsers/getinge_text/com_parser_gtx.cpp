#include "parsers/getinge_text/com_parser_gtx.h"

#include "parsers/getinge_text/parse_data_gtx.h"
#include "parsers/getinge_text/states_gtx.h"
#include "parsers/stream/stream_store.h"

CComParserGetingeText::CComParserGetingeText(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::gtx::CStatesGtx());
  SetParseData(new kelo::parsers::gtx::CParseDataGtx());
}

void CComParserGetingeText::GetClsidString(CString& out) const { out = kelo::parsers::gtx::kClsidText; }

bool CComParserGetingeText::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::gtx::RecordSpec());
  return static_cast<bool>(holder);
}
