/*
 * Assembles the network-box parser: the constructor installs the states and the parse data, and
 * the record store is made on first request. The parse data gets RecogniseWithModel as its
 * recogniser, so lines are read according to the device's model word.
 */
#include "parsers/melag_netbox/com_parser_melag_netbox.h"

#include "parsers/melag_netbox/states_melag_netbox.h"
#include "parsers/melag_netbox/token_melag_netbox.h"
#include "parsers/melag_stream/parse_data_melag.h"
#include "parsers/stream/stream_store.h"

namespace {

using namespace kelo::parsers;

CTokenPtr RecogniseWithModel(const CComParser* parser, const char* data, unsigned length) {
  // Without a parser, or with a negative word, 0 is passed and no option bit is set.
  const LONG model_word = parser != nullptr ? parser->GetDeviceInformation15() : 0;
  return melag_netbox::Recognise(data, length, model_word < 0 ? 0 : model_word);
}

}  // namespace

CComParserMelagNetBox::CComParserMelagNetBox(CParserEvents* events) : CComParser(events) {
  SetStates(new melag_netbox::CStatesMelag());
  SetParseData(new melag_stream::CParseDataMelag(this, melag_stream::MelagCharSet::kFileText, RecogniseWithModel));
}

void CComParserMelagNetBox::GetClsidString(CString& out) const {
  out = kelo::kGuidText<CLSID_ComParserMelagNetBox>.text;
}

bool CComParserMelagNetBox::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<stream::CStoreDeviceStream>(melag_netbox::RecordSpec());
  return static_cast<bool>(holder);
}
