/*
 * Ties one deliverable to the framework: the states, the parse data and the store device's record
 * layout all come from the same constant, so the sensor identifiers of the tokens match those of
 * the record.
 */
#include "parsers/lautenschlaeger/com_parser_lautenschlaeger.h"

#include "parsers/lautenschlaeger/parse_data_lautenschlaeger.h"
#include "parsers/lautenschlaeger/states_lautenschlaeger.h"
#include "parsers/stream/stream_store.h"

namespace kelo::parsers::lautenschlaeger {

CComParserLautenschlaeger::CComParserLautenschlaeger(CParserEvents* events, const Deliverable& deliverable)
    : CComParser(events), deliverable_(deliverable) {
  SetStates(new CStatesLautenschlaeger(deliverable_));
  SetParseData(new CParseDataLautenschlaeger(deliverable_));
}

void CComParserLautenschlaeger::GetClsidString(CString& out) const { out = deliverable_.clsid_text; }

bool CComParserLautenschlaeger::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // A device already in the holder is kept, so a repeated call replaces nothing.
  if (!holder) holder = std::make_unique<stream::CStoreDeviceStream>(RecordSpecOf(deliverable_));
  return static_cast<bool>(holder);
}

}  // namespace kelo::parsers::lautenschlaeger
