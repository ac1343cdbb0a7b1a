/*
 * Checks a printf format before a double is passed to it, since a conversion for another type
 * would be undefined behaviour.
 */
#include "views/chart/model/number_format.h"

#include <cctype>
#include <cstring>

namespace kelo::chart {

bool CNumberFormat::IsSafe(const CString& format) {
  const char* text = format.GetString();
  int conversions = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p != '\0' && std::strchr("-+ #0", *p)) ++p;
    // Three width digits pass and a fourth fails; a "*" is not consumed here and fails the
    // conversion check below.
    for (int digits = 0; std::isdigit(static_cast<unsigned char>(*p)); ++digits, ++p)
      if (digits >= 3) return false;
    if (*p == '.') {
      ++p;
      for (int digits = 0; std::isdigit(static_cast<unsigned char>(*p)); ++digits, ++p)
        if (digits >= 2) return false;
    }
    if (*p == 'l') ++p;
    // strchr also finds the terminating null, so a format ending in "%" needs its own test first.
    if (*p == '\0' || !std::strchr("eEfFgG", *p)) return false;
    ++conversions;
  }
  return conversions == 1;
}

CString CNumberFormat::Format(const CString& format, double value, const char* fallback) {
  CString text;
  text.Format(IsSafe(format) ? format.GetString() : fallback, value);
  return text;
}

}  // namespace kelo::chart
