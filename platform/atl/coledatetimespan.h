// COleDateTimeSpan: a duration in days (a double; negative spans allowed)
// with a status. Parts are read after rounding to the nearest second, so a
// span of 0.999999 days reads as one whole day, not as 23:59:59.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/atl/export.h"
#include "platform/base/wintypes.h"

class KELO_ATL_API COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;  // 0 days, valid
  COleDateTimeSpan(double days);
  COleDateTimeSpan(LONG days, int hours, int minutes, int seconds);

  void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);
  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }
  operator double() const { return m_span; }

  // Whole units, truncated toward zero; negative for negative spans.
  double GetTotalDays() const;
  double GetTotalHours() const;
  double GetTotalMinutes() const;
  double GetTotalSeconds() const;
  // The parts: whole days, then hours 0-23, minutes and seconds 0-59 of the
  // remainder (all negative for a negative span).
  LONG GetDays() const;
  LONG GetHours() const;
  LONG GetMinutes() const;
  LONG GetSeconds() const;

  // A null operand makes the result null, else an invalid one invalid; a
  // result beyond the representable range is invalid.
  COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
  COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
  COleDateTimeSpan& operator+=(const COleDateTimeSpan& other);
  COleDateTimeSpan& operator-=(const COleDateTimeSpan& other);
  COleDateTimeSpan operator-() const;

  bool operator==(const COleDateTimeSpan& other) const;
  bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
  bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
  bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
  bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
  bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }

  // %D whole days, %H hours (two digits), %M minutes, %S seconds, %% a
  // percent sign; other characters are copied. A null span gives the empty
  // text, an invalid one "Invalid DateTimeSpan".
  CString Format(LPCSTR pattern) const;

  double m_span = 0.0;
  DateTimeSpanStatus m_status = valid;

 private:
  LONGLONG RoundedSeconds() const;
  void CheckRange();
};
