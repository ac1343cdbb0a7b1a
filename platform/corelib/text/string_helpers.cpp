#include "platform/corelib/text/string_helpers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "platform/com/guid_text.h"
#include "platform/com/task_memory.h"
#include "platform/corelib/text/localize.h"
#include "platform/corelib/text/xml_escape.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

namespace {

// Classification and case of the "C" locale, whatever locale the user
// interface has set.
bool IsDigitC(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAlphaC(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSpaceC(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
unsigned char LowerC(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

bool MatchesNoCase(LPCSTR at, LPCSTR pattern) {
  for (; *pattern != '\0'; ++at, ++pattern)
    if (*at == '\0' || LowerC(static_cast<unsigned char>(*at)) != LowerC(static_cast<unsigned char>(*pattern)))
      return false;
  return true;
}

CString FromStd(const std::string& text) { return CString(text.c_str(), static_cast<int>(text.size())); }

std::string Fixed(double value, int decimals) {
  char text[400];
  auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return std::string();
  return std::string(text, static_cast<size_t>(r.ptr - text));
}

int FormatPrecision(int count) { return count >= 1 && count <= 9 ? count : 0; }

double PowerOfTen(int n) { return std::pow(10.0, n); }

}  // namespace

LPCSTR CStringHelpers::FindNoCase(LPCSTR text, LPCSTR pattern, int count) {
  if (text == nullptr || pattern == nullptr || *pattern == '\0') return nullptr;
  for (int i = 0; i < count && text[i] != '\0'; ++i)
    if (MatchesNoCase(text + i, pattern)) return text + i;
  return nullptr;
}

LPCSTR CStringHelpers::ReverseFindNoCase(LPCSTR text, LPCSTR pattern, int count) {
  if (text == nullptr) return nullptr;
  if (pattern == nullptr || *pattern == '\0') return text;
  LPCSTR found = nullptr;
  for (int i = 0; i < count && text[i] != '\0'; ++i)
    if (MatchesNoCase(text + i, pattern)) found = text + i;
  return found;
}

bool CStringHelpers::MatchPatternChar(char patternChar, char ch) {
  auto c = static_cast<unsigned char>(ch);
  switch (patternChar) {
    case '?': return true;
    case '#': return IsDigitC(c);
    case '&': return IsAlphaC(c);
    case '%': return IsAlphaC(c) || IsDigitC(c);
    default: return patternChar == ch;
  }
}

LPCSTR CStringHelpers::FindPattern(LPCSTR text, LPCSTR pattern) {
  if (text == nullptr || pattern == nullptr || *pattern == '\0') return nullptr;
  for (LPCSTR start = text; *start != '\0'; ++start) {
    LPCSTR t = start;
    LPCSTR p = pattern;
    while (*p != '\0' && *t != '\0' && MatchPatternChar(*p, *t)) ++p, ++t;
    if (*p == '\0') return start;
  }
  return nullptr;
}

bool CStringHelpers::IsBlank(LPCSTR text) {
  if (text == nullptr) return true;
  for (; *text != '\0'; ++text)
    if (!IsSpaceC(static_cast<unsigned char>(*text))) return false;
  return true;
}

CString CStringHelpers::ExtractField(LPCSTR text, int index, char separator, bool trim) {
  if (text == nullptr || index < 0) return CString();
  std::string all(text);
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    size_t at = all.find(separator, start);
    if (at == std::string::npos) return CString();
    start = at + 1;
  }
  size_t end = all.find(separator, start);
  std::string field = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (trim) {
    size_t b = 0, e = field.size();
    while (b < e && IsSpaceC(static_cast<unsigned char>(field[b]))) ++b;
    while (e > b && IsSpaceC(static_cast<unsigned char>(field[e - 1]))) --e;
    field = field.substr(b, e - b);
  }
  return FromStd(field);
}

CString CStringHelpers::MakeIdentifier(LPCSTR text) {
  std::string id;
  for (; text != nullptr && *text != '\0' && id.size() < 31; ++text) {
    auto c = static_cast<unsigned char>(*text);
    if (IsAlphaC(c) || IsDigitC(c)) id += *text;
  }
  return FromStd(id);
}

void CStringHelpers::AppendWithSeparator(CString& string, LPCSTR text, LPCSTR separator) {
  if (text == nullptr || *text == '\0') return;
  if (separator != nullptr && *separator != '\0' && !string.IsEmpty()) string += separator;
  string += text;
}

void CStringHelpers::AppendWithSeparatorEx(CString& string, const CString& text, LPCSTR separator) {
  AppendWithSeparator(string, static_cast<LPCSTR>(text), separator);
}

CString CStringHelpers::JoinWithSeparator(LPCSTR first, LPCSTR text, LPCSTR separator) {
  CString result(first ? first : "");
  AppendWithSeparator(result, text, separator);
  return result;
}

bool CStringHelpers::PadRight(CString& string, int length, char fill) {
  if (string.GetLength() >= length) return false;
  string += CString(fill, length - string.GetLength());
  return true;
}

bool CStringHelpers::PadLeft(CString& string, int length, char fill) {
  if (string.GetLength() >= length) return false;
  string = CString(fill, length - string.GetLength()) + string;
  return true;
}

CString CStringHelpers::FormatWidth(LPCSTR text, int width) {
  if (text == nullptr) return CString();
  CString result(text);
  PadRight(result, width, ' ');
  return result;
}

CString CStringHelpers::FormatWidth(const std::string& text, int width) {
  return FormatWidth(text.c_str(), width);
}

CString CStringHelpers::Center(LPCSTR text, int width) {
  if (text == nullptr) return CString();
  CString result(text);
  int length = result.GetLength();
  if (length >= width) return result;
  int side = (width - length) / 2;
  if (side > 0) result = CString(' ', side) + result + CString(' ', side);
  return FormatWidth(static_cast<LPCSTR>(result), width);
}

CString CStringHelpers::Center(const std::string& text, int width) { return Center(text.c_str(), width); }

CString CStringHelpers::FormatWithArgument(const CString& format, LPCSTR argument) {
  CString result(format);
  result.Replace("%1", argument ? argument : "");
  return result;
}

CString CStringHelpers::FormatWithArgument(LPCSTR format, LPCSTR argument) {
  return FormatWithArgument(CString(format ? format : ""), argument);
}

CString CStringHelpers::FromUtf8(LPCSTR text) {
  if (text == nullptr) return CString();
  return CLocalize::ConvertCodePage(CString(text), CP_UTF8, CP_ACP);
}

CString CStringHelpers::FromUtf8String(const CString& text) {
  return CLocalize::ConvertCodePage(text, CP_UTF8, CP_ACP);
}

CString CStringHelpers::ToUtf8(LPCSTR text) {
  if (text == nullptr) return CString();
  return CLocalize::ConvertCodePage(CString(text), CP_ACP, CP_UTF8);
}

CString CStringHelpers::ToUtf8String(const CString& text) {
  return CLocalize::ConvertCodePage(text, CP_ACP, CP_UTF8);
}

CString CStringHelpers::FromOem(LPCSTR text) {
  if (text == nullptr) return CString();
  return CLocalize::ConvertCodePage(CString(text), CP_OEMCP, CP_ACP);
}

CString CStringHelpers::FromBuffer(LPCSTR source, int count) {
  if (source == nullptr || count <= 0) return CString();
  int n = 0;
  while (n < count && source[n] != '\0') ++n;
  return CString(source, n);
}

LPOLESTR CStringHelpers::CoTaskMemDup(LPCOLESTR text) {
  if (text == nullptr) return nullptr;
  size_t n = std::char_traits<OLECHAR>::length(text) + 1;
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc(n * sizeof(OLECHAR)));
  if (copy != nullptr) std::memcpy(copy, text, n * sizeof(OLECHAR));
  return copy;
}

LPOLESTR CStringHelpers::ToCoTaskMemWide(LPCSTR text) {
  if (text == nullptr) return nullptr;
  std::unique_ptr<OLECHAR[]> wide = CLocalize::ToWide(text, CP_ACP);
  return CoTaskMemDup(wide.get());
}

bool CStringHelpers::GuidToString(const GUID& guid, CString& text) {
  OLECHAR wide[40] = {};
  if (StringFromGUID2(guid, wide, 40) == 0) return false;
  char narrow[40] = {};
  for (int i = 0; i < 39 && wide[i] != 0; ++i) narrow[i] = static_cast<char>(wide[i]);
  text = narrow;
  return true;
}

bool CStringHelpers::StringToGuid(const CString& text, GUID& guid) {
  guid = GUID_NULL;
  std::optional<GUID> parsed = kelo::com::ParseGuid(std::string_view(static_cast<LPCSTR>(text)));
  if (!parsed) return false;
  guid = *parsed;
  return true;
}

CString CStringHelpers::EscapeXml(const CString& text) {
  return ToUtf8String(CString(EscapeXmlText(text.str())));
}

CString CStringHelpers::FormatSystemError(DWORD) {
  // There is no system message table on this platform.
  return CString();
}

CString CStringHelpers::FromULong(ULONG value) { return FromStd(std::to_string(value)); }

CString CStringHelpers::FromULongHex(ULONG value) {
  char text[16];
  auto r = std::to_chars(text, text + sizeof text, value, 16);
  return CString(text, static_cast<int>(r.ptr - text));
}

LONG CStringHelpers::ParseHex(LPCSTR text) {
  if (text == nullptr) return 0;
  while (IsSpaceC(static_cast<unsigned char>(*text))) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && std::isxdigit(static_cast<unsigned char>(text[2])))
    text += 2;
  std::int64_t value = 0;
  for (; std::isxdigit(static_cast<unsigned char>(*text)); ++text) {
    int digit = IsDigitC(static_cast<unsigned char>(*text)) ? *text - '0' : LowerC(static_cast<unsigned char>(*text)) - 'a' + 10;
    value = std::min<std::int64_t>(value * 16 + digit, std::int64_t{1} << 32);
  }
  value = negative ? -value : value;
  // Out-of-range texts saturate as the C library's reading of a long does.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<LONG>(value);
}

CString CStringHelpers::ToBinaryText(DWORD value, int count) {
  std::string bits;
  for (int i = std::min(count, 32) - 1; i >= 0; --i) bits += (value >> i) & 1 ? '1' : '0';
  return FromStd(bits);
}

int CStringHelpers::CountDecimals(double x) {
  if (x <= 1e-9) return 9;
  static constexpr double kSteps[] = {1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1,
                                      10,   100,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9};
  for (int i = 0; i < 18; ++i)
    if (x <= kSteps[i]) return 8 - i;
  return 0;
}

CString CStringHelpers::GetDecimalFormat(int count) {
  char format[8];
  std::snprintf(format, sizeof format, "%%.%df", FormatPrecision(count));
  return CString(format);
}

CString CStringHelpers::GetDecimalFormatOf(double x) { return GetDecimalFormat(CountDecimals(x)); }

CString CStringHelpers::FormatDecimals(double value, int n) {
  return FromStd(Fixed(RoundDouble(value, n), FormatPrecision(n)));
}

CString CStringHelpers::FormatNumberLike(double value, double reference) {
  int decimals = CountDecimals(reference);
  return FromStd(Fixed(RoundDouble(value, decimals), FormatPrecision(decimals)));
}

float CStringHelpers::RoundFloat(float x, int n) {
  float t = x * static_cast<float>(PowerOfTen(n + 1));
  t = x >= 0 ? t + 5.0f : t - 5.0f;
  t = std::trunc(t / 10.0f);
  return t / static_cast<float>(PowerOfTen(n));
}

double CStringHelpers::RoundDouble(double x, int n) {
  double t = x * PowerOfTen(n + 1);
  t = x >= 0 ? t + 5.0 : t - 5.0;
  t = std::trunc(t / 10.0);
  return t / PowerOfTen(n);
}

float CStringHelpers::RoundSignificant(float x, int n) {
  if (n <= 0 || x == 0.0f) return x;
  float magnitude = std::fabs(x);
  auto d = static_cast<float>(PowerOfTen(static_cast<int>(std::floor(std::log10(magnitude))) + 1));
  float rounded = d * RoundFloat(magnitude / d, n);
  return x < 0 ? -rounded : rounded;
}

CString CStringHelpers::FormatFloat(float value, int decimals) {
  std::string text;
  if (decimals < 0) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                           std::chars_format::general, 6);
    text.assign(buffer, static_cast<size_t>(r.ptr - buffer));
    return FromStd(text);
  }
  text = Fixed(static_cast<double>(value), decimals);
  if (text.find('.') != std::string::npos && text.find('e') == std::string::npos) {
    while (text.size() >= 2 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return FromStd(text);
}

bool CStringHelpers::NearlyEqual(float a, float b) { return std::fabs(a - b) <= 1e-20f; }

int CStringHelpers::WrapInt(int modulus, int value) {
  if (modulus == 0) return value;
  if (value < 0) return modulus + value % modulus;
  if (value >= modulus) return value % modulus;
  return value;
}

float CStringHelpers::WrapFloat(float modulus, float value) {
  if (value >= 0 && value < modulus) return value;
  if (modulus == 0) return value;
  if (value < 0) return modulus + std::fmod(value, modulus);
  return std::fmod(value, modulus);
}

int CStringHelpers::WrapDegrees(int value) { return WrapInt(360, value); }

float CStringHelpers::Distance(KeloPoint a, KeloPoint b) {
  double dx = static_cast<double>(a.x) - b.x;
  double dy = static_cast<double>(a.y) - b.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace kelo::corelib
