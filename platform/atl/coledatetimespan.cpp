/*
 * Stores a span as one double in days and derives each part from it on demand. Construction and
 * SetDateTimeSpan end in a range check that marks the span invalid when it is too large or not
 * finite. The total and part getters share RoundedSeconds and divide integers, so they agree with
 * one another. Addition settles the status first and leaves the range check to the constructor,
 * and the other arithmetic operators and Format build on these pieces.
 */
#include "platform/atl/coledatetimespan.h"

#include <cmath>

namespace {

// The widest span between two representable dates, in days.
constexpr double kMaxSpanDays = 3615897.0;

}  // namespace

COleDateTimeSpan::COleDateTimeSpan(double days) : m_span(days) { CheckRange(); }

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds) {
  SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds) {
  // The double divisors keep fractions, and parts may exceed their usual range: 1 day and 36 hours
  // gives 1 + 1.5 = 2.5 days.
  m_span = days + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
  // Reset before the check, because CheckRange can set invalid but never clears it.
  m_status = valid;
  CheckRange();
}

void COleDateTimeSpan::CheckRange() {
  // A NaN compares false with any limit, so it needs the separate finiteness test.
  if (!std::isfinite(m_span) || std::fabs(m_span) > kMaxSpanDays) m_status = invalid;
}

LONGLONG COleDateTimeSpan::RoundedSeconds() const {
  return static_cast<LONGLONG>(std::llround(m_span * 86400.0));
}

double COleDateTimeSpan::GetTotalDays() const { return static_cast<double>(RoundedSeconds() / 86400); }
double COleDateTimeSpan::GetTotalHours() const { return static_cast<double>(RoundedSeconds() / 3600); }
double COleDateTimeSpan::GetTotalMinutes() const { return static_cast<double>(RoundedSeconds() / 60); }
double COleDateTimeSpan::GetTotalSeconds() const { return static_cast<double>(RoundedSeconds()); }

LONG COleDateTimeSpan::GetDays() const { return static_cast<LONG>(RoundedSeconds() / 86400); }
// The remainder keeps the sign of the dividend: -1.5 days is -129600 seconds or -36 hours, which
// reads as -1 day and -12 hours.
LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>(RoundedSeconds() / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>(RoundedSeconds() / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(RoundedSeconds() % 60); }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const {
  COleDateTimeSpan result;
  if (m_status == null || other.m_status == null) {
    result.m_status = null;
  } else if (m_status == invalid || other.m_status == invalid) {
    result.m_status = invalid;
  } else {
    result = COleDateTimeSpan(m_span + other.m_span);
  }
  return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const {
  // Negation keeps the status, so a null or invalid right operand still reaches the checks in
  // operator+.
  return *this + -other;
}

COleDateTimeSpan& COleDateTimeSpan::operator+=(const COleDateTimeSpan& other) {
  return *this = *this + other;
}

COleDateTimeSpan& COleDateTimeSpan::operator-=(const COleDateTimeSpan& other) {
  return *this = *this - other;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const {
  COleDateTimeSpan result(*this);
  result.m_span = -m_span;
  return result;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const {
  if (m_status != other.m_status) return false;
  // Two null or two invalid spans are equal whatever m_span holds.
  return m_status != valid || m_span == other.m_span;
}

CString COleDateTimeSpan::Format(LPCSTR pattern) const {
  CString out;
  if (m_status == null || pattern == nullptr) return out;
  if (m_status == invalid) return CString("Invalid DateTimeSpan");
  for (const char* p = pattern; *p != '\0'; ++p) {
    // A percent sign that ends the pattern is copied as it is, so the step below never lands on
    // the terminator.
    if (*p != '%' || p[1] == '\0') {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'D': out.AppendFormat("%ld", GetDays()); break;
      case 'H': out.AppendFormat("%02ld", GetHours()); break;
      case 'M': out.AppendFormat("%02ld", GetMinutes()); break;
      case 'S': out.AppendFormat("%02ld", GetSeconds()); break;
      case '%': out += '%'; break;
      default:
        out += '%';
        out += *p;
    }
  }
  return out;
}
