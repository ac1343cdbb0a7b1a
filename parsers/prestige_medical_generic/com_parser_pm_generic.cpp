/*
 * Assembles the parser from its parts: the constructor hands the state engine and the line cutter
 * to the base class, and the store device is built on request from the same record specification
 * that the states use.
 */
#include "parsers/prestige_medical_generic/com_parser_pm_generic.h"

#include "parsers/prestige_medical_generic/parse_data_pm.h"
#include "parsers/prestige_medical_generic/states_pm.h"
#include "parsers/stream/stream_store.h"

CComParserPmGeneric::CComParserPmGeneric(CParserEvents* events) : CComParser(events) {
  SetStates(new kelo::parsers::prestige::CStatesPm());
  SetParseData(new kelo::parsers::prestige::CParseDataPm());
}

void CComParserPmGeneric::GetClsidString(CString& out) const { out = kelo::parsers::prestige::kClsidText; }

bool CComParserPmGeneric::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // A holder that already has a device keeps it.
  if (!holder) {
    holder = std::make_unique<kelo::parsers::stream::CStoreDeviceStream>(kelo::parsers::prestige::RecordSpec());
  }
  return static_cast<bool>(holder);
}
