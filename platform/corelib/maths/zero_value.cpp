/*
 * Turns timed temperature samples into a running sum. AccumulateAt derives the weight from the
 * time base and hands it to Accumulate, which applies threshold and mode and adds what
 * GetContribution returns. A result that is not finite sets broken_, and later good samples do not
 * clear it; SetSum with a finite sum does.
 */
#include "platform/corelib/maths/zero_value.h"

#include <cmath>
#include <charconv>
#include <limits>

namespace kelo::maths {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

CZeroValue& CZeroValue::SetSum(double sum) {
  sum_ = sum;
  broken_ = !std::isfinite(sum);
  return *this;
}

double CZeroValue::GetContribution(double temperature, double seconds) const {
  // The negated comparison also catches a z value that is NaN.
  if (!(heat_resistance_ > 0) || !std::isfinite(seconds) || seconds < 0) return kNaN;
  double exponent = (temperature - tolerance_ - spread_ - reference_) / heat_resistance_;
  double contribution = seconds * std::pow(10.0, exponent);
  return std::isfinite(contribution) ? contribution : kNaN;
}

double CZeroValue::Accumulate(double value, double seconds, ULONG divisor) {
  double temperature = value / (divisor == 0 ? 1 : divisor);
  double threshold = spread_ + start_ + tolerance_;
  bool above = temperature > threshold;
  // A sample not above the threshold passes only in mode 2, or in mode 0 once started.
  if (!above && mode_ != 2 && (!started_ || mode_ != 0)) return sum_;
  started_ = true;
  double contribution = GetContribution(temperature, seconds);
  if (std::isnan(contribution)) {
    broken_ = true;
    return sum_;
  }
  sum_ += contribution;
  if (!std::isfinite(sum_)) broken_ = true;
  return sum_;
}

double CZeroValue::AccumulateAt(double value, ULONGLONG elapsed, ULONG divisor) {
  // The base follows a time that steps back; subtracting here would wrap, as the type is unsigned.
  if (!has_time_base_ || elapsed <= time_base_) {
    has_time_base_ = true;
    time_base_ = elapsed;
    return sum_;
  }
  double seconds = static_cast<double>(elapsed - time_base_) / 100.0;
  // The base moves even if Accumulate then skips the sample, so a cold stretch is not charged to
  // the next hot one.
  time_base_ = elapsed;
  return Accumulate(value, seconds, divisor);
}

bool CZeroValue::HasValue() const {
  bool parameters = heat_resistance_ > 0 && std::isfinite(heat_resistance_) && std::isfinite(start_) &&
                    std::isfinite(reference_) && std::isfinite(spread_) && std::isfinite(tolerance_);
  return parameters && !broken_ && std::isfinite(GetValue());
}

CString CZeroValue::Format() const {
  if (!HasValue()) return CString();
  double x = GetValue();
  int decimals = x < 10 ? 3 : x < 100 ? 2 : x < 1000 ? 1 : 0;
  // Whatever the locale, the point is the decimal separator.
  char text[400];
  // The largest double has 309 digits before the point, so the buffer suffices. No terminator is
  // written; the length comes from end.
  auto [end, error] = std::to_chars(text, text + sizeof(text), x, std::chars_format::fixed, decimals);
  if (error != std::errc()) return CString();
  return CString(text, static_cast<int>(end - text));
}

// These three fields start as NaN, and HasValue stays false until they are set.
CZeroValueF::CZeroValueF() {
  SetReferenceTemperature(121);
  SetTemperatureSpread(0);
  SetTolerance(0);
}

CZeroValueA0::CZeroValueA0() {
  SetReferenceTemperature(80);
  SetTemperatureSpread(0);
  SetTolerance(0);
}

}  // namespace kelo::maths
