#include "parsers/getinge_regex/getinge_wd_parser.h"

#include "parsers/framework/parse_data.h"
#include "parsers/getinge_regex/getinge_regex_family.h"
#include "parsers/getinge_regex/parse_data_getinge_wd.h"

namespace kelo::parsers::getinge {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

// Lines of up to 29 characters stay whole, longer ones are cut after 24.
constexpr LONG kMaxUnit = 24;
constexpr LONG kAllowance = 5;

CManagedObjectPtr<CParseData> MakeCharacterRoad() {
  return MakeManagedAs<CParseData, CParseDataGetingeWd>(kMaxUnit, kAllowance);
}

}  // namespace

CGetingeWdParser::CGetingeWdParser(CParserEvents* events) : CFamilyParser(events) {
  SetParseData(MakeCharacterRoad().Get());
}

HRESULT CGetingeWdParser::DescribeDevice(IDispatch* storage) {
  HRESULT result = CComParserExt::DescribeDevice(storage);
  if (FAILED(result) || GetParseData() == nullptr) return result;
  if (ReadDeviceSubtype() == kWdSubtypePrinter) {
    auto assembly = MakeManagedAs<CTokenAssembly, CTokenAssemblyWd>(this);
    SetParseData(MakeManagedAs<CParseData, CParseDataExt>(assembly.Get(), PrinterFilters().Get()).Get());
  } else {
    SetParseData(MakeCharacterRoad().Get());
  }
  return result;
}

}  // namespace kelo::parsers::getinge
