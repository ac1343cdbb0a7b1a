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

}  // namespace

CAxisStepCount CAxisPageValues::StepCountOf(double step_days) {
  const double total = step_days * kSecondsPerDay + kRounding;
  const ULONG seconds = total > 0.0 ? static_cast<ULONG>(total) : 0;
  for (int unit = CAxisStepCount::kDays; unit > CAxisStepCount::kSeconds; --unit) {
    const ULONG size = kUnitSeconds[unit];
    if (seconds >= size + 1 && seconds % size == 0) return {seconds / size, unit};
  }
  return {seconds, CAxisStepCount::kSeconds};
}

double CAxisPageValues::StepOf(const CAxisStepCount& step) {
  const int unit = step.unit >= CAxisStepCount::kSeconds && step.unit <= CAxisStepCount::kDays ? step.unit : 0;
  return static_cast<double>(step.count) * kUnitSeconds[unit] / kSecondsPerDay;
}

int CAxisPageValues::DecimalsOf(const CString& format) {
  const int dot = format.Find('.');
  if (dot < 0) return 0;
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
