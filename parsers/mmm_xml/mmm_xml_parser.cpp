/*
 * Fits the parser's configuration, states and parse data to the input kind of the device.
 * Construction sets the XML kind; DescribeDevice reads the device subtype, and SelectInputKind
 * replaces all three when the kind differs. Request and Reset let the base class work first and
 * then reset the parse data in use.
 */
#include "parsers/mmm_xml/mmm_xml_parser.h"

#include "parsers/framework/states.h"
#include "parsers/mmm_xml/mmm_xml_family.h"
#include "parsers/mmm_xml/parse_data_mmm_brisel.h"
#include "parsers/mmm_xml/parse_data_mmm_java.h"
#include "parsers/mmm_xml/parse_data_mmm_xml.h"

namespace kelo::parsers::mmm {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

LONG KindOf(LONG variant) {
  // An unknown variant such as 7 becomes the XML kind.
  return variant == kKindSerialised || variant == kKindBrisel ? variant : LONG{kKindXml};
}

const regex::RegexModuleSettings& SettingsOf(LONG kind) {
  switch (kind) {
    case kKindSerialised: return kSerialisedSettings;
    case kKindBrisel: return kBriselSettings;
    default: return kXmlSettings;
  }
}

CManagedObjectPtr<CParseData> ParseDataOf(LONG kind) {
  switch (kind) {
    case kKindSerialised: return MakeManagedAs<CParseData, CParseDataMmmJava>();
    case kKindBrisel: return MakeManagedAs<CParseData, CParseDataMmmBrisel>();
    default: return MakeManagedAs<CParseData, CParseDataMmmXml>();
  }
}

}  // namespace

CMmmXmlParser::CMmmXmlParser(CParserEvents* events) : CFamilyParser(events), kind_(kKindXml) {
  SetParseData(ParseDataOf(kKindXml).Get());
}

HRESULT CMmmXmlParser::DescribeDevice(IDispatch* storage) {
  const HRESULT result = CComParserExt::DescribeDevice(storage);
  // On failure the subtype is not read and the previous kind stays in force.
  if (FAILED(result)) return result;
  SelectInputKind(ReadDeviceSubtype());
  return result;
}

void CMmmXmlParser::SelectInputKind(LONG variant) {
  const LONG kind = KindOf(variant);
  // A repeated description with the same kind keeps the present states and parse data. This relies
  // on kind_ matching the installed parse data, as the constructor sets it up.
  if (kind == kind_) return;
  kind_ = kind;
  auto config = MakeManagedAs<CGenericConfig, CRegexModuleConfig>(this, SettingsOf(kind));
  SetStates(MakeManagedAs<CStates, CStatesGeneric>(config.Get()).Get());
  SetParseData(ParseDataOf(kind).Get());
}

HRESULT CMmmXmlParser::Request(IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out) {
  const HRESULT result = CComParserExt::Request(host, hint, in, out);
  // The input is reset whatever the base class returned, and the caller still gets that result.
  if (hint.vt == VT_I4 && hint.lVal == 1) ResetInput();
  return result;
}

HRESULT CMmmXmlParser::Reset() {
  const HRESULT result = CComParserExt::Reset();
  ResetInput();
  return result;
}

void CMmmXmlParser::ResetInput() {
  CParseData* data = GetParseData();
  if (data == nullptr) return;
  data->Reset();
  // The cast gives null for parse data of another class, which then gets the plain Reset alone.
  if (auto* serialised = dynamic_cast<CParseDataMmmJava*>(data)) serialised->RestartStream();
}

}  // namespace kelo::parsers::mmm
