#include "platform/corelib/xml/kelo_xml_helpers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

using kelo::storage::sofNone;
using kelo::storage::sptBoolean;
using kelo::storage::sptDateTime;
using kelo::storage::sptDuration;
using kelo::storage::sptEnum;

namespace {

// Numbers and dates in documents are written in US English.
constexpr LCID kDocumentLocale = 1033;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (;;) {
    std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

CComBSTR Wide(const std::string& utf8) { return CComBSTR(std::u16string_view(kelo::text::Utf8ToUtf16(utf8))); }

CComVariant TextValue(const std::string& utf8) { return CComVariant(Wide(utf8)); }

// The text converted to vt, or the text itself when it does not convert.
bool ConvertText(const std::string& utf8, VARTYPE vt, CComVariant& value) {
  CComVariant text = TextValue(utf8);
  CComVariant converted;
  if (FAILED(VariantChangeTypeEx(&converted, &text, kDocumentLocale, 0, vt))) return false;
  value = converted;
  return true;
}

CComVariant ValueByType(const std::string& utf8, ULONG type) {
  CComVariant value = TextValue(utf8);
  switch (type) {
    case sptEnum: ConvertText(utf8, VT_UI4, value); break;
    case sptDateTime:
      if (ConvertText(utf8, VT_R8, value)) value.vt = VT_DATE;
      break;
    case sptBoolean: ConvertText(utf8, VT_BOOL, value); break;
    case sptDuration: ConvertText(utf8, VT_R8, value); break;
    default:
      if (utf8.find('.') != std::string::npos)
        ConvertText(utf8, VT_R8, value);
      else if (!ConvertText(utf8, VT_UI4, value))
        ConvertText(utf8, VT_R8, value);
      break;
  }
  return value;
}

CComVariant RangeBound(const std::string& utf8) {
  CComVariant value = TextValue(utf8);
  ConvertText(utf8, VT_R8, value);
  return value;
}

// One choice per line. Lines with "|" are "number|text" rows of a
// two-column table, which the property keeps as these very lines and reads
// back as rows.
bool SetChoices(const CKeloProperty& property, const std::string& utf8) {
  std::vector<std::string> lines = Lines(utf8);
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(lines.size()));
  if (array == nullptr) return false;
  for (LONG row = 0; row < static_cast<LONG>(lines.size()); ++row) {
    CComBSTR text = Wide(lines[row]);
    if (FAILED(SafeArrayPutElement(array, &row, text.m_str))) {
      SafeArrayDestroy(array);
      return false;
    }
  }
  CComVariant choices;
  choices.vt = VT_ARRAY | VT_BSTR;
  choices.parray = array;
  return property.SetChoices(choices);
}

}  // namespace

LONG CKeloXmlHelpers::StrToLong(LPCSTR text, int base) {
  if (text == nullptr) return 0;
  errno = 0;
  long long value = std::strtoll(text, nullptr, base);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<LONG>(value);
}

ULONG CKeloXmlHelpers::StrToULong(LPCSTR text, int base) {
  if (text == nullptr) return 0;
  long long value = std::strtoll(text, nullptr, base);
  if (value > static_cast<long long>(0xFFFFFFFFu)) return 0xFFFFFFFFu;
  if (value < -static_cast<long long>(0xFFFFFFFFu)) return 0xFFFFFFFFu;
  return static_cast<ULONG>(value);
}

bool CKeloXmlHelpers::GetAttribute(const char* name, const Attributes& attributes, std::string& text) {
  if (name == nullptr) return false;
  auto found = attributes.find(name);
  if (found == attributes.end()) return false;
  text = found->second;
  return true;
}

CKeloProperty CKeloXmlHelpers::ReadProperty(const CKeloStorage& storage, const Attributes& attributes, bool notify) {
  if (!storage.IsValid()) return CKeloProperty();
  std::string idText;
  if (!GetAttribute("Id", attributes, idText)) return CKeloProperty();
  ULONG id = StrToULong(idText.c_str(), 10);
  if (id == 0 || id == 0xFFFFFFFFu) return CKeloProperty();
  CKeloProperty property = storage.CreateProperty(static_cast<ULONG>(id), sofNone);
  ReadPropertyAttributes(property, attributes, notify);
  return property;
}

bool CKeloXmlHelpers::ReadPropertyAttributes(const CKeloProperty& property, const Attributes& attributes,
                                             bool notify) {
  if (!property.IsValid()) return false;
  std::string text;
  if (GetAttribute("Name", attributes, text)) property.SetName(Wide(text).m_str);
  if (GetAttribute("Format", attributes, text)) property.SetFormat(Wide(text).m_str);
  if (GetAttribute("Mask", attributes, text)) property.SetMask(Wide(text).m_str);

  struct HexAttribute {
    const char* name;
    bool (CKeloProperty::*set)(ULONG) const;
  };
  static constexpr HexAttribute kHexAttributes[] = {
      {"Flags", &CKeloProperty::SetFlags}, {"Display", &CKeloProperty::SetDisplay},
      {"Control", &CKeloProperty::SetControl}, {"Type", &CKeloProperty::SetType},
      {"Ui", &CKeloProperty::SetUi}, {"Edit", &CKeloProperty::SetEdit},
  };
  for (const HexAttribute& attribute : kHexAttributes)
    if (GetAttribute(attribute.name, attributes, text))
      (property.*attribute.set)(StrToULong(text.c_str(), 16));

  if (GetAttribute("Default", attributes, text))
    property.SetDefaultULong(StrToULong(text.c_str(), 10));
  if (GetAttribute("Range", attributes, text)) {
    std::vector<std::string> lines = Lines(text);
    property.SetRange(RangeBound(lines[0]), RangeBound(lines.size() > 1 ? lines[1] : std::string()));
  }
  if (GetAttribute("Choices", attributes, text)) SetChoices(property, text);
  if (GetAttribute("Origin", attributes, text) || GetAttribute("Value", attributes, text))
    property.SetValue(ValueByType(text, property.GetType()), notify, true);
  return true;
}

}  // namespace kelo::corelib
