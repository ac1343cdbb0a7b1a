/*
 * Sets up the parser for this printer: the constructor gives the base class its states and parse
 * data, and the store device is made on demand from the record spec that the states use too.
 */
#include "parsers/johnson_n_johnson_generic/com_parser_jnj.h"

#include "parsers/johnson_n_johnson_generic/parse_data_jnj.h"
#include "parsers/johnson_n_johnson_generic/states_jnj.h"
#include "parsers/stream/stream_store.h"

CComParserJnJGeneric::CComParserJnJGeneric(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::jnj::CStatesJnJ());
  SetParseData(new kelo::parsers::jnj::CParseDataJnJ());
}

void CComParserJnJGeneric::GetClsidString(CString& out) const { out = kelo::parsers::jnj::kClsidText; }

bool CComParserJnJGeneric::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // A holder already filled is left as it is.
  if (!holder) holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::jnj::RecordSpec());
  return static_cast<bool>(holder);
}
