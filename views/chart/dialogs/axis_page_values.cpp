/*
 * Converts between the numbers an axis stores and what its settings page shows. Moments pass
 * between an OLE date and calendar fields by way of a day count that starts on 1 March, with
 * kOleEpoch joining the two counts. Steps pass through whole seconds, and label formats are read,
 * built or escaped as text. Apart from the constant kOleEpoch nothing is kept between calls, so
 * the functions do not depend on each other's order.
 */
#include "views/chart/dialogs/axis_page_values.h"

#include <cmath>
#include <cstdlib>

namespace kelo::chart {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// Half a thousandth of a second in days: a step stored in days reads back
// as the whole seconds it was set to.
constexpr double kRounding = 5.787037037037037e-6;
constexpr ULONG kUnitSeconds[] = {1, 60, 3600, 86400};

// Days since 1 March of year 0 of the proleptic Gregorian calendar and
// back (whole days; the OLE epoch lies at kOleEpoch).
long DaysOf(int year, int month, int day) {
  // January and February count to the year before, which puts the leap day at the end of the
  // counted year; 30 December 1899 gives day 693899.
  year -= month <= 2 ? 1 : 0;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long of_era = year - era * 400;
  const long of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long of_cycle = of_era * 365 + of_era / 4 - of_era / 100 + of_year;
  return era * 146097 + of_cycle;
}

void CivilOf(long days, int* year, int* month, int* day) {
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long of_cycle = days - era * 146097;
  // Takes the leap days out before dividing: day 1460 of a cycle, a 29 February, becomes 1459 and
  // stays in year 3 instead of opening year 4.
  const long of_era = (of_cycle - of_cycle / 1460 + of_cycle / 36524 - of_cycle / 146096) / 365;
  const long of_year = of_cycle - (365 * of_era + of_era / 4 - of_era / 100);
  const long shifted_month = (5 * of_year + 2) / 153;
  *day = static_cast<int>(of_year - (153 * shifted_month + 2) / 5 + 1);
  *month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  *year = static_cast<int>(of_era + era * 400 + (*month <= 2 ? 1 : 0));
}

const long kOleEpoch = DaysOf(1899, 12, 30);

}  // namespace

CDateTimeParts CAxisPageValues::PartsOf(double date) {
  // Before the epoch the whole days count back and the fraction forward.
  double whole = std::trunc(date);
  long seconds = std::lround(std::fabs(date - whole) * kSecondsPerDay);
  // Rounding can fill the day: 1.999999 gives 86400 seconds, which become midnight of day 2, 1
  // January 1900.
  if (seconds >= static_cast<long>(kSecondsPerDay)) {
    seconds -= static_cast<long>(kSecondsPerDay);
    whole += date < 0.0 ? -1.0 : 1.0;
  }
  CDateTimeParts parts;
  CivilOf(kOleEpoch + static_cast<long>(whole), &parts.year, &parts.month, &parts.day);
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  return parts;
}

double CAxisPageValues::DateOf(const CDateTimeParts& parts) {
  const double days = static_cast<double>(DaysOf(parts.year, parts.month, parts.day) - kOleEpoch);
  const double time = (parts.hour * 3600.0 + parts.minute * 60.0 + parts.second) / kSecondsPerDay;
  // Before the epoch the time is subtracted, since the fraction counts away from zero: 29 December
  // 1899 06:00 is -1.25.
  return days < 0.0 ? days - time : days + time;
}

CAxisStepCount CAxisPageValues::StepCountOf(double step_days) {
  const double total = step_days * kSecondsPerDay + kRounding;
  const ULONG seconds = total > 0.0 ? static_cast<ULONG>(total) : 0;
  for (int unit = CAxisStepCount::kDays; unit > CAxisStepCount::kSeconds; --unit) {
    const ULONG size = kUnitSeconds[unit];
    // Asking for more than one unit keeps 86400 seconds at 24 hours and 60 at 60 seconds; 5400
    // becomes 90 minutes.
    if (seconds >= size + 1 && seconds % size == 0) return {seconds / size, unit};
  }
  return {seconds, CAxisStepCount::kSeconds};
}

double CAxisPageValues::StepOf(const CAxisStepCount& step) {
  // A list without a selection gives -1, which is taken as seconds.
  const int unit = step.unit >= CAxisStepCount::kSeconds && step.unit <= CAxisStepCount::kDays ? step.unit : 0;
  return static_cast<double>(step.count) * kUnitSeconds[unit] / kSecondsPerDay;
}

int CAxisPageValues::DecimalsOf(const CString& format) {
  const int dot = format.Find('.');
  if (dot < 0) return 0;
  // atoi stops at the conversion letter, so "%5.2f" gives 2.
  return std::atoi(format.GetString() + dot + 1);
}

CString CAxisPageValues::NumericLabelFormat(double minimum, double maximum, int decimals) {
  const auto tiny = [](double value) { return value != 0.0 && std::fabs(value) < 1e-6; };
  const bool exponent = std::fabs(minimum) > 1e6 || std::fabs(maximum) > 1e6 || tiny(minimum) || tiny(maximum);
  CString format;
  format.Format(exponent ? "%%5.%de" : "%%5.%df", decimals);
  return format;
}

CString CAxisPageValues::ShownFormat(const CString& format) {
  CString shown = format;
  shown.Replace("\n", "\\n");
  return shown;
}

CString CAxisPageValues::StoredFormat(const CString& shown) {
  CString stored = shown;
  stored.Replace("\\n", "\n");
  return stored;
}

}  // namespace kelo::chart
