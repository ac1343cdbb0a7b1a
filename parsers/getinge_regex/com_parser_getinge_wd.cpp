#include "parsers/getinge_regex/com_parser_getinge_wd.h"

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/states.h"
#include "parsers/getinge_regex/config_getinge.h"
#include "parsers/getinge_regex/parse_data_getinge_wd.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_esc.h"

namespace {

// Lines of up to 29 characters stay whole, longer ones are cut after 24.
constexpr LONG kMaxUnit = 24;
constexpr LONG kAllowance = 5;
// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
constexpr int kControlsBelowUnitSeparator = 1;

}  // namespace

CComParserGetingeRegExWd::CComParserGetingeRegExWd(CParserEvents* events) : CComParserExt(events) {
  SetStates(new CStatesGeneric(new CGetingeRegExWdConfig(this)));
  SetParseData(new CParseDataGetingeWd(kMaxUnit, kAllowance));
}

HRESULT CComParserGetingeRegExWd::DescribeDevice(IDispatch* storage) {
  HRESULT result = CComParserExt::DescribeDevice(storage);
  if (FAILED(result) || GetParseData() == nullptr) return result;
  subtype_ = ReadDeviceSubtype();
  if (subtype_ == kelo::parsers::getinge::kWdSubtypePrinter) {
    // The escape sequences go first, then the control codes, then the OEM
    // characters become ANSI ones.
    SetParseData(new CParseDataExt(
        new CTokenAssemblyWd(this),
        new CParseFilterAscii(new CParseFilterCtrl(kControlsBelowUnitSeparator, new CParseFilterEsc(0)))));
  } else {
    SetParseData(new CParseDataGetingeWd(kMaxUnit, kAllowance));
  }
  return result;
}

void CComParserGetingeRegExWd::GetClsidString(CString& out) const {
  out = kelo::kGuidText<CLSID_ComParserGetingeRegExWd>.text;
}

bool CComParserGetingeRegExWd::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (holder) return true;
  CManagedObjectPtr<CGetingeRegExWdConfig> config(new CGetingeRegExWdConfig(this));
  return config->CreateStoreDevice(holder);
}
