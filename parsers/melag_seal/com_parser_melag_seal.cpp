/*
 * Puts the heat sealer's parser together: the constructor installs its states and the reader that
 * cuts the input into tokens with melag_seal::Recognise.
 */
#include "parsers/melag_seal/com_parser_melag_seal.h"

#include "parsers/melag_seal/states_melag_seal.h"
#include "parsers/melag_seal/token_melag_seal.h"
#include "parsers/melag_stream/parse_data_melag.h"
#include "parsers/stream/stream_store.h"

using namespace kelo::parsers;

CComParserMelagSeal::CComParserMelagSeal(CParserEvents* events) : CComParser(events) {
  SetStates(new melag_seal::CStatesMelag());
  SetParseData(new melag_stream::CParseDataMelag(this, melag_stream::MelagCharSet::kPrinter, melag_seal::Recognise));
}

void CComParserMelagSeal::GetClsidString(CString& out) const { out = kelo::kGuidText<CLSID_ComParserMelagSeal>.text; }

bool CComParserMelagSeal::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // An existing device is kept; a new one is made only for an empty holder.
  if (!holder) holder = std::make_unique<stream::CStoreDeviceStream>(melag_seal::RecordSpec());
  return static_cast<bool>(holder);
}
