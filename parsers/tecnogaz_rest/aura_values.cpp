#include "parsers/tecnogaz_rest/aura_values.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "parsers/tecnogaz_rest/parser_strings.h"

namespace kelo::parsers::tecnogaz {

namespace {

std::string ShortestDecimal(double number) {
  char text[64];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, number);
    if (std::strtod(text, nullptr) == number) break;
  }
  return text;
}

// A whole decimal text: "," reads as the decimal point when the text has
// no ".".
std::optional<double> ReadNumber(std::string text) {
  if (text.find('.') == std::string::npos) {
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
  }
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const char* begin = text.c_str() + first;
  char* end = nullptr;
  errno = 0;
  const double number = std::strtod(begin, &end);
  if (end == begin || errno == ERANGE || !std::isfinite(number)) return std::nullopt;
  while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
  if (*end != '\0') return std::nullopt;
  return number;
}

}  // namespace

bool IsAbsent(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL || value.vt == VT_ERROR; }

std::string TextOf(const VARIANT& value) {
  switch (value.vt) {
    case VT_BSTR:
      return value.bstrVal != nullptr ? kelo::text::FromUtf16(value.bstrVal) : std::string();
    case VT_INT: return std::to_string(value.intVal);
    case VT_I4: return std::to_string(value.lVal);
    case VT_I8: return std::to_string(value.llVal);
    case VT_R4: return ShortestDecimal(value.fltVal);
    case VT_R8: return ShortestDecimal(value.dblVal);
    case VT_BOOL: return value.boolVal != VARIANT_FALSE ? "true" : "false";
    case VT_DATE: {
      const COleDateTime date(value.date);
      return date.GetStatus() == COleDateTime::valid ? std::string(date.Format(Text(kIdsDateTimeFormat).c_str()).GetString())
                                                    : std::string();
    }
    default: return {};
  }
}

std::optional<double> NumberOf(const VARIANT& value) {
  switch (value.vt) {
    case VT_INT: return value.intVal;
    case VT_I4: return value.lVal;
    case VT_I8: return static_cast<double>(value.llVal);
    case VT_R4: return value.fltVal;
    case VT_R8: return value.dblVal;
    case VT_BSTR: return ReadNumber(TextOf(value));
    default: return std::nullopt;
  }
}

std::optional<std::int64_t> IntegerOf(const VARIANT& value) {
  switch (value.vt) {
    case VT_INT: return value.intVal;
    case VT_I4: return value.lVal;
    case VT_I8: return value.llVal;
    default: break;
  }
  const std::optional<double> number = NumberOf(value);
  if (!number || *number != std::floor(*number) || std::fabs(*number) >= 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(*number);
}

std::optional<COleDateTime> DateOfMilliseconds(const VARIANT& value) {
  const std::optional<std::int64_t> milliseconds = IntegerOf(value);
  if (!milliseconds) return std::nullopt;
  const COleDateTime date(static_cast<std::time_t>(*milliseconds / 1000));
  if (date.GetStatus() != COleDateTime::valid) return std::nullopt;
  return date;
}

std::string Text(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

}  // namespace kelo::parsers::tecnogaz
