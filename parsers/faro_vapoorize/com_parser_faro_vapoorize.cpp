/*
 * Puts the parser together: a config behind the generic states, and parse data that joins the
 * token assembly to the chained input filters. The constructor hands both to CComParser, which
 * drives them on PutData; the store device is made later, on demand.
 */
#include "parsers/faro_vapoorize/com_parser_faro_vapoorize.h"

#include "parsers/faro_vapoorize/config_faro_vapoorize.h"
#include "parsers/faro_vapoorize/token_assembly_faro_vapoorize.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_utf8.h"

namespace {

// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
constexpr int kControlsBelowUnitSeparator = 1;

}  // namespace

CComParserFaroVapoorize::CComParserFaroVapoorize(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CConfigFaroVapoorize(this)));
  auto* controls = new CParseFilterCtrl(kControlsBelowUnitSeparator);
  SetParseData(new CParseDataExt(new CTokenAssemblyFaroVapoorize(this), new CParseFilterUtf8(controls)));
}

void CComParserFaroVapoorize::GetClsidString(CString& out) const { out = kelo::parsers::faro_vapoorize::kClsidText; }

// A holder that is already filled is kept as it is. Otherwise a short-lived config builds the
// device.
bool CComParserFaroVapoorize::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CConfigFaroVapoorize> config(new CConfigFaroVapoorize(this));
  return config->CreateStoreDevice(holder);
}
