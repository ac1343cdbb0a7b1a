#include "platform/corelib/storage_client/choice_table.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"

namespace kelo::corelib {

namespace {

constexpr char16_t kBar = u'|';

// The texts of a one-dimensional array of VT_BSTR; false for any other value.
bool Lines(const VARIANT& choices, std::vector<std::u16string>& lines) {
  if (choices.vt != (VT_ARRAY | VT_BSTR) || choices.parray == nullptr || SafeArrayGetDim(choices.parray) != 1)
    return false;
  LONG low = 0, high = -1;
  if (FAILED(SafeArrayGetLBound(choices.parray, 1, &low)) || FAILED(SafeArrayGetUBound(choices.parray, 1, &high)))
    return false;
  for (LONG i = low; i <= high; ++i) {
    BSTR text = nullptr;
    if (FAILED(SafeArrayGetElement(choices.parray, &i, &text))) return false;
    lines.emplace_back(text ? text : u"", text ? SysStringLen(text) : 0);
    SysFreeString(text);
  }
  return true;
}

// What atol reads of the text before the bar; only ASCII matters to it.
ULONG LeadingNumber(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return static_cast<ULONG>(std::atol(narrow.c_str()));
}

// The two columns of a table: rows by its first dimension, (text, number) by its second.
bool IsTable(const VARIANT& choices, LONG& rowLow, LONG& rowHigh, LONG& columnLow) {
  if (choices.vt != (VT_ARRAY | VT_VARIANT) || choices.parray == nullptr || SafeArrayGetDim(choices.parray) != 2)
    return false;
  LONG columnHigh = -1;
  return SUCCEEDED(SafeArrayGetLBound(choices.parray, 1, &rowLow)) &&
         SUCCEEDED(SafeArrayGetUBound(choices.parray, 1, &rowHigh)) &&
         SUCCEEDED(SafeArrayGetLBound(choices.parray, 2, &columnLow)) &&
         SUCCEEDED(SafeArrayGetUBound(choices.parray, 2, &columnHigh)) && columnHigh - columnLow + 1 == 2;
}

CComVariant Unchanged(const VARIANT& choices) {
  CComVariant copy;
  if (FAILED(copy.Copy(&choices))) copy.Clear();
  return copy;
}

}  // namespace

CComVariant CChoiceTable::ToRows(const VARIANT& choices) {
  std::vector<std::u16string> lines;
  if (!Lines(choices, lines)) return Unchanged(choices);
  bool table = false;
  for (const std::u16string& line : lines) table = table || line.find(kBar) != std::u16string::npos;
  if (!table) return Unchanged(choices);

  SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(lines.size()), 0}, {2, 0}};
  SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
  if (array == nullptr) return Unchanged(choices);
  for (LONG row = 0; row < static_cast<LONG>(lines.size()); ++row) {
    const std::u16string& line = lines[row];
    const std::size_t bar = line.find(kBar);
    CComVariant text(bar == std::u16string::npos ? u"" : line.substr(bar + 1).c_str());
    CComVariant number(static_cast<unsigned int>(LeadingNumber(line.substr(0, bar))));
    LONG textAt[2] = {row, 0};
    LONG numberAt[2] = {row, 1};
    if (FAILED(SafeArrayPutElement(array, textAt, &text)) || FAILED(SafeArrayPutElement(array, numberAt, &number))) {
      SafeArrayDestroy(array);
      return Unchanged(choices);
    }
  }
  CComVariant rows;
  rows.vt = VT_ARRAY | VT_VARIANT;
  rows.parray = array;
  return rows;
}

CComVariant CChoiceTable::ToLines(const VARIANT& choices) {
  LONG rowLow = 0, rowHigh = -1, columnLow = 0;
  if (!IsTable(choices, rowLow, rowHigh, columnLow) || rowHigh < rowLow) return Unchanged(choices);
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(rowHigh - rowLow + 1));
  if (array == nullptr) return Unchanged(choices);
  for (LONG row = rowLow; row <= rowHigh; ++row) {
    LONG textAt[2] = {row, columnLow};
    LONG numberAt[2] = {row, columnLow + 1};
    CComVariant text, number;
    if (FAILED(SafeArrayGetElement(choices.parray, textAt, &text)) ||
        FAILED(SafeArrayGetElement(choices.parray, numberAt, &number)) || FAILED(text.ChangeType(VT_BSTR)) ||
        FAILED(number.ChangeType(VT_UI4))) {
      SafeArrayDestroy(array);
      return Unchanged(choices);
    }
    const std::string digits = std::to_string(number.ulVal);
    std::u16string line(digits.begin(), digits.end());
    line += kBar;
    line.append(text.bstrVal ? text.bstrVal : u"", text.bstrVal ? SysStringLen(text.bstrVal) : 0);
    CComBSTR element(line.c_str());
    LONG at = row - rowLow;
    if (FAILED(SafeArrayPutElement(array, &at, element.m_str))) {
      SafeArrayDestroy(array);
      return Unchanged(choices);
    }
  }
  CComVariant lines;
  lines.vt = VT_ARRAY | VT_BSTR;
  lines.parray = array;
  return lines;
}

}  // namespace kelo::corelib
