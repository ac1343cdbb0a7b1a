/*
 * Turns the texts, numbers and DATEs read from a printout into the VARIANT that a token value
 * holds, so that its type is settled when the object is built. Text input for integers and dates
 * is first stored as a string and then converted in place by ChangeType, which leaves the value
 * empty if that fails. Numeric input sets the type tag and its member directly. A sensor sample
 * goes through Parse and WholeSample instead, and stays unset when the text gives no usable
 * number.
 */
#include "parsers/framework/token_value.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/whole_sample.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::parsers {

namespace {

// A null pointer passes too, as id 0. Windows maps nothing in the lowest 64 KB of addresses, so no
// real text is mistaken for an id.
bool IsResourceId(const char* text) { return reinterpret_cast<std::uintptr_t>(text) <= 0xFFFF; }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

std::u16string Trim(std::u16string text, unsigned trim) {
  if (trim & kTrimRight) {
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
  }
  if (trim & kTrimLeft) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) ++first;
    text.erase(0, first);
  }
  return text;
}

// The text of a text argument: a string of the calling module's table for an
// id, otherwise the bytes read in the code page.
std::u16string TextOf(TokenText text, UINT codePage) {
  if (IsResourceId(text)) {
    auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(text));
    return id != 0 ? kelo::com::LoadString(id) : std::u16string();
  }
  return kelo::text::ToUtf16(text, codePage);
}

// The unit is the day, as in a DATE difference: 0 s, 30 min and 1 h give 5400 / 86400 = 0.0625.
// The sum is formed in double, so large hour counts do not overflow an int.
double SpanDays(double seconds, double minutes, double hours) {
  return (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
}

// The leading decimal integer of a text as atoi reads it, but wide: a number
// past an int is what the device said, not wrapped to its low bits.
double WholeNumber(const char* text) {
  return text != nullptr ? static_cast<double>(std::strtoll(text, nullptr, 10)) : 0.0;
}

}  // namespace

CTokenValue::CTokenValue(const char* name) : kind_(tvkNamedSample) {
  if (name != nullptr) name_ = kelo::text::ToUtf16(name);
}

int CTokenValue::GetAddressing() const {
  if (kind_ != tvkNamedSample) return 1;
  return name_.empty() ? 0 : 2;
}

bool CTokenValue::IsEmpty() const {
  if (value_.vt == VT_EMPTY || value_.vt == VT_NULL) return true;
  // SysStringLen gives 0 for a null BSTR as well. A VT_ERROR left by SetValue counts as filled.
  return value_.vt == VT_BSTR && SysStringLen(value_.bstrVal) == 0;
}

bool CTokenValue::ChangeType(VARTYPE vt, LCID locale) {
  CComVariant converted;
  // Converts into a separate variant, so the old value stays intact until the outcome is known.
  if (FAILED(VariantChangeTypeEx(&converted, &value_, locale, 0, vt))) {
    value_ = CComVariant();
    return false;
  }
  value_ = converted;
  return true;
}

std::string CTokenValue::GetNameAnsi() const { return kelo::text::FromUtf16(name_); }

void CTokenValue::SetValue(const VARIANT& value) {
  CComVariant copy;
  // Copied into a local first, because the argument may be this object's own value, as GetValue
  // returns it. A failed copy is recorded as VT_ERROR with its HRESULT.
  HRESULT hr = VariantCopy(&copy, &value);
  if (FAILED(hr)) {
    copy = CComVariant();
    copy.vt = VT_ERROR;
    copy.scode = hr;
  }
  value_ = std::move(copy);
}

void CTokenValue::SetValue(CComVariant&& value) { value_ = std::move(value); }

void CTokenValue::SetText(TokenText text, UINT codePage, unsigned trim) {
  // A null text leaves the value as it was, which in a constructor means empty.
  if (text == nullptr) return;
  SetText(Trim(TextOf(text, codePage), trim));
}

void CTokenValue::SetULong(ULONG value) {
  // The reset releases a string held so far; overwriting the tag alone would leak it.
  value_ = CComVariant();
  value_.vt = VT_UI4;
  value_.ulVal = value;
}

CTokenValueDeviceId::CTokenValueDeviceId(ULONG number) : CTokenValue(tvkDeviceId) {
  // Ten digits of a 32-bit number and the terminator fit. The id is stored as text, like one that
  // was read as text.
  char digits[16];
  std::snprintf(digits, sizeof(digits), "%lu", static_cast<unsigned long>(number));
  SetText(kelo::text::ToUtf16(digits));
}

CTokenValueInteger::CTokenValueInteger(int kind, TokenText text) : CTokenValue(kind) {
  // Ids are not looked up here, unlike in SetText: a number given as a string-table id stays
  // empty.
  if (text == nullptr || IsResourceId(text)) return;
  SetText(kelo::text::ToUtf16(text));
  ChangeType(VT_UI4, kelo::parsers::kLocaleEnUs);
}

CTokenValueInteger::CTokenValueInteger(int kind, float value) : CTokenValue(kind) {
  // Truncated; a value outside the 32-bit range keeps its low bits.
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18f) return;
  SetULong(static_cast<ULONG>(static_cast<long long>(value)));
}

CTokenValueInteger::CTokenValueInteger(int kind, int value) : CTokenValue(kind) { SetULong(static_cast<ULONG>(value)); }

CTokenValueInteger::CTokenValueInteger(int kind, USHORT value) : CTokenValue(kind) { SetULong(value); }

CTokenValueInteger::CTokenValueInteger(int kind, const VARIANT& value) : CTokenValue(kind) {
  SetValue(value);
  ChangeType(VT_UI4, kelo::parsers::kLocaleEnUs);
}

CTokenValueDate::CTokenValueDate(DATE date, int kind) : CTokenValue(kind) {
  value_ = CComVariant();
  value_.vt = VT_DATE;
  value_.date = date;
}

CTokenValueDate::CTokenValueDate(TokenText text, LCID locale, int kind) : CTokenValue(kind) {
  if (text == nullptr || IsResourceId(text)) return;
  SetText(kelo::text::ToUtf16(text));
  // The locale decides the order in which day and month are read.
  ChangeType(VT_DATE, locale);
}

CTokenValueTimeSpan::CTokenValueTimeSpan(double days) : CTokenValue(tvkTimeSpan) {
  value_ = CComVariant(days);
}

CTokenValueTimeSpan::CTokenValueTimeSpan(int seconds, int minutes, int hours) : CTokenValue(tvkTimeSpan) {
  value_ = CComVariant(SpanDays(seconds, minutes, hours));
}

CTokenValueTimeSpan::CTokenValueTimeSpan(const char* seconds, const char* minutes, const char* hours)
    : CTokenValue(tvkTimeSpan) {
  value_ = CComVariant(SpanDays(WholeNumber(seconds), WholeNumber(minutes), WholeNumber(hours)));
}

CTokenValueString::CTokenValueString(int kind, LONGLONG number) : CTokenValue(kind) {
  char digits[32];
  std::snprintf(digits, sizeof(digits), "%lld", static_cast<long long>(number));
  SetText(kelo::text::ToUtf16(digits));
}

CTokenValueSensorString::CTokenValueSensorString(const char* sensor, const char* sample, double factor, double offset)
    : CTokenValue(sensor) {
  // The result is not checked: after a failed Parse the object keeps its sensor name but has an
  // empty value.
  Parse(sample, factor, offset);
}

bool CTokenValueSensorString::Parse(const char* text, double factor, double offset) {
  if (text == nullptr) return false;
  bool point = std::strchr(text, '.') != nullptr;
  bool comma = std::strchr(text, ',') != nullptr;
  // "12,5" is read as German, 12.5; "1,234.5" has a point, so its comma groups thousands and it
  // gives 1234.5.
  LCID locale = (point || !comma) ? kelo::parsers::kLocaleEnUs : kelo::parsers::kLocaleDeDe;
  CComVariant source(text);
  CComVariant number;
  if (FAILED(VariantChangeTypeEx(&number, &source, locale, 0, VT_R8))) return false;
  // WholeSample takes the offset before the factor, the reverse of Parse; both are doubles, so a
  // swap would still compile.
  const double sample = kelo::parsers::WholeSample(number.dblVal, offset, factor);
  // A negative sample is kept as its 32-bit two's complement, which readers
  // take as signed; a sample that 32 bits cannot hold under either reading
  // would come back as another value, so it is no sample.
  if (!std::isfinite(sample) || sample < kLowestSample || sample > kHighestSample) return false;
  // Goes through a signed 64-bit integer because casting a negative double straight to an unsigned
  // type is undefined; -5 is stored as 4294967291.
  SetULong(static_cast<ULONG>(static_cast<std::uint64_t>(static_cast<long long>(sample))));
  return true;
}

}  // namespace kelo::parsers
