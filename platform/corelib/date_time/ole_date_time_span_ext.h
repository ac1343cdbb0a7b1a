// COleDateTimeSpanExt: a duration (days as a double, with a status) that is
// built from counts of seconds, minutes, hours or days and from texts, and
// formats with one extra code, "%O", the whole hours in total (for durations
// longer than a day).
//
// Numbers in texts are read and written in the "C" conventions. A text that
// is not well formed changes nothing: the adders answer false, the parsers
// leave the span null.
#pragma once

#include "platform/atl/coledatetimespan.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {

class COleDateTimeSpanExt : public COleDateTimeSpan {
 public:
  COleDateTimeSpanExt() { Reset(); }  // 0 days, status null
  COleDateTimeSpanExt(const COleDateTimeSpan& span) : COleDateTimeSpan(span) {}
  COleDateTimeSpanExt(const COleDateTimeSpanExt&) = default;
  COleDateTimeSpanExt& operator=(const COleDateTimeSpanExt&) = default;
  COleDateTimeSpanExt& operator=(const COleDateTimeSpan& span) {
    COleDateTimeSpan::operator=(span);
    return *this;
  }
  virtual ~COleDateTimeSpanExt() = default;

  bool IsValid() const { return GetStatus() == valid; }
  // Whole hours in total, after rounding to the nearest second; negative for
  // negative spans.
  double GetTotalHours() const;

  // A span that is not valid is taken as empty: the first addition sets it
  // to exactly the added amount and makes it valid.
  void AddSeconds(ULONG count);
  void AddMinutes(ULONG count);
  void AddHours(ULONG count);
  void AddDays(ULONG count);
  // The same with a decimal count ("C" conventions: blanks, an optional "+",
  // digits, blanks). False, and no change, for any other text.
  bool AddSecondsText(LPCSTR text);
  bool AddMinutesText(LPCSTR text);
  bool AddHoursText(LPCSTR text);
  bool AddDaysText(LPCSTR text);

  // New valid spans; a text that is not a count gives a null span.
  static COleDateTimeSpanExt FromSeconds(ULONG count);
  static COleDateTimeSpanExt FromMinutes(ULONG count);
  static COleDateTimeSpanExt FromHours(ULONG count);
  static COleDateTimeSpanExt FromSeconds(LPCSTR text);
  static COleDateTimeSpanExt FromMinutes(LPCSTR text);
  static COleDateTimeSpanExt FromHours(LPCSTR text);

  // The span's own codes (%D, %H, %M, %S, %%) plus %O. A span that is not
  // valid gives the empty text.
  CString Format(LPCSTR pattern) const;
  // The pattern from the calling module's string table (empty when absent).
  CString Format(UINT patternId) const;

  // "minutes<separator>seconds". With digitsOnly each part is cut to its
  // leading digits and both must then be present; without it a missing part
  // counts as 0. Any other malformed text, a null text or more parts than
  // expected leave the span null.
  void Parse(LPCSTR text, char separator, bool digitsOnly);
  // "hours<separator>minutes<separator>seconds", read the same way.
  void ParseDuration(LPCSTR text, char separator, bool digitsOnly);
  // A clock "hours<separator>minutes<separator>seconds" as devices write
  // it: each of the first three parts is read as its leading count (blanks
  // and a "+" before it; reading stops at the first other character), and a
  // missing part, or one that starts with no digit, counts as 0; parts after
  // the third are ignored. With digitsOnly each part is cut to its leading
  // digits first and the span is set only when all three are then present.
  // A null text, or a part whose count passes 32 bits, leaves the span null
  // rather than a wrapped value.
  void ParseClock(LPCSTR text, char separator, bool digitsOnly);
  // Counts followed by unit letters (h, m, s in either case), optionally
  // separated by blanks: "1h30m", "90s", "2h 15m". Anything else (a count
  // without unit, "1.5h", another letter) leaves the span null.
  void ParseUnits(LPCSTR text);

 private:
  void Reset();
  void AddDaysValue(double days);
  bool AddText(LPCSTR text, double secondsPerUnit);
  bool ParseParts(LPCSTR text, char separator, bool digitsOnly, const double* secondsPerPart,
                  int parts);
};

}  // namespace kelo::corelib
