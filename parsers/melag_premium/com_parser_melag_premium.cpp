#include "parsers/melag_premium/com_parser_melag_premium.h"

#include "parsers/melag_premium/states_melag_premium.h"
#include "parsers/melag_premium/token_melag_premium.h"
#include "parsers/melag_stream/parse_data_melag.h"
#include "parsers/stream/stream_store.h"

namespace {

using namespace kelo::parsers;

// Without a device store there is no printout to choose: no info lines.
CTokenPtr RecogniseWithModel(const CComParser* parser, const char* data, unsigned length) {
  return melag_premium::Recognise(data, length, parser != nullptr ? parser->GetDeviceInformation15() : -1);
}

}  // namespace

CComParserMelagPremium::CComParserMelagPremium(CParserEvents* events) : CComParser(events) {
  SetStates(new melag_premium::CStatesMelag());
  SetParseData(new melag_stream::CParseDataMelag(this, melag_stream::MelagCharSet::kPrinter, RecogniseWithModel));
}

void CComParserMelagPremium::GetClsidString(CString& out) const {
  out = kelo::kGuidText<CLSID_ComParserMelagPremium>.text;
}

bool CComParserMelagPremium::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<stream::CStoreDeviceStream>(melag_premium::RecordSpec());
  return static_cast<bool>(holder);
}
