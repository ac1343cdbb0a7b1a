// What the axis page of the chart settings shows of an axis and takes
// back: the step of a date/time axis as a count of seconds, minutes, hours
// or days, the decimals of a numeric label format and the label format a
// numeric axis gets for its range.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::chart {

struct CAxisStepCount {
  enum Unit { kSeconds = 0, kMinutes = 1, kHours = 2, kDays = 3 };
  ULONG count = 1;
  int unit = kSeconds;

  bool operator==(const CAxisStepCount&) const = default;
};

// A moment of a date/time axis as the date and time pickers show it.
struct CDateTimeParts {
  int year = 1899;
  int month = 12;  // 1 .. 12
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const CDateTimeParts&) const = default;
};

class CAxisPageValues {
 public:
  // An OLE date (days since 30 December 1899, the fraction the time of
  // day also before that day) to the second and back.
  static CDateTimeParts PartsOf(double date);
  static double DateOf(const CDateTimeParts& parts);
  // The step (days) in whole seconds, shown in the largest unit that
  // divides it from two of that unit up (a day shows as 24 hours).
  static CAxisStepCount StepCountOf(double step_days);
  // The step in days.
  static double StepOf(const CAxisStepCount& step);
  // The number after the first "." of the format; 0 without one.
  static int DecimalsOf(const CString& format);
  // "%5.<d>e" for ranges with an end beyond a million or a non-zero end
  // below a millionth in magnitude, else "%5.<d>f".
  static CString NumericLabelFormat(double minimum, double maximum, int decimals);
  // A date/time label format as the edit shows it ("\n" for a line
  // break) and back.
  static CString ShownFormat(const CString& format);
  static CString StoredFormat(const CString& shown);
};

}  // namespace kelo::chart
