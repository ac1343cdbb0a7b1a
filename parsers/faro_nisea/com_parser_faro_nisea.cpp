#include "parsers/faro_nisea/com_parser_faro_nisea.h"

#include "parsers/faro_nisea/config_faro_nisea.h"
#include "parsers/faro_nisea/token_assembly_faro_nisea.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_printer.h"

namespace {

// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
constexpr int kControlsBelowUnitSeparator = 1;

}  // namespace

CComParserFaroNisea::CComParserFaroNisea(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CConfigFaroNisea(this)));
  // The printer filter holds text back until a code completes: the line ends
  // are its codes, so that every line, the last one too, is handed on as it
  // ends.
  auto* printer = new CParseFilterPrinter();
  printer->AddCode('\n', 0, PrinterCodeAction::kKeepByte, 0);
  printer->AddCode('\r', 0, PrinterCodeAction::kKeepByte, 0);
  auto* controls = new CParseFilterCtrl(kControlsBelowUnitSeparator, printer);
  SetParseData(new CParseDataExt(new CTokenAssemblyFaroNisea(this), new CParseFilterAscii(controls)));
}

void CComParserFaroNisea::GetClsidString(CString& out) const { out = kelo::parsers::faro_nisea::kClsidText; }

bool CComParserFaroNisea::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CConfigFaroNisea> config(new CConfigFaroNisea(this));
  return config->CreateStoreDevice(holder);
}
