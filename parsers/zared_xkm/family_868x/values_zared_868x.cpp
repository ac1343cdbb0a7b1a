/*
 * Turns the VARIANTs held in the value maps into numbers, times and text, and a time back into a
 * VARIANT. A missing value travels on as an empty variant, a false result or an invalid status, so
 * the result of Lookup can go straight into a reader.
 */
#include "parsers/zared_xkm/family_868x/values_zared_868x.h"

#include <cctype>

#include "platform/corelib/date_time/date_time_helpers.h"
#include "parsers/zared_xkm/xkm_values.h"
#include "platform/oleaut/variant.h"

namespace kelo::parsers::zared_xkm {

using kelo::corelib::CDateTimeHelpers;
namespace {

constexpr LCID kEnglish = 1033;
// Year, month and day at least.
constexpr std::size_t kDateDigits = 8;

}  // namespace

CComVariant Lookup(const CValuesMap* map, const std::string& key) {
  return map != nullptr ? map->Lookup(key.c_str()) : CComVariant();
}

// The fixed English locale keeps the result independent of the machine's settings. On failure
// number keeps its old value.
bool ReadNumber(const VARIANT& value, long& number) {
  CComVariant converted;
  if (IsMissing(value) || FAILED(VariantChangeTypeEx(&converted, &value, kEnglish, 0, VT_I4))) return false;
  number = converted.lVal;
  return true;
}

bool ReadFloat(const VARIANT& value, float& number) {
  CComVariant converted;
  if (IsMissing(value) || FAILED(VariantChangeTypeEx(&converted, &value, kEnglish, 0, VT_R4))) return false;
  number = converted.fltVal;
  return true;
}

COleDateTime ReadDeviceTime(const VARIANT& value) {
  COleDateTime time;
  time.SetStatus(COleDateTime::invalid);
  const std::string text = AsText(value);
  std::size_t digits = 0;
  for (char c : text) {
    // The cast matters for ANSI letters above 0x7F: isdigit is undefined for a negative char.
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) ++digits;
  }
  // "10:15:00" has six digits and stays invalid; "2023-05-04" has eight and goes on to the parser.
  if (digits < kDateDigits) return time;
  return CDateTimeHelpers::ParseCompactDateTime(text.c_str());
}

CComVariant DateValue(const COleDateTime& time) {
  CComVariant value;
  if (time.GetStatus() != COleDateTime::valid) return value;
  // Tagged by hand, since assigning the bare double would give VT_R8.
  value.vt = VT_DATE;
  value.date = time.m_dt;
  return value;
}

std::string Trimmed(std::string text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  // A text of blanks alone is already empty here, so first stays 0 and substr(0) is valid.
  std::size_t first = 0;
  while (first < text.size() && blank(text[first])) ++first;
  return text.substr(first);
}

}  // namespace kelo::parsers::zared_xkm
