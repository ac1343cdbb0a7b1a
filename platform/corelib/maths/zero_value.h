// CZeroValue: a lethality value accumulated over a sampled temperature
// curve. Every sample that counts adds its time weight times ten raised to
// the power of its distance from the reference temperature in z values:
//
//   contribution = seconds * 10 ^ ((T - tolerance - spread - reference) / z)
//
// A sample counts when it lies above spread + start + tolerance; the mode
// decides about the samples below once one has counted (0: they count from
// then on, 1: never, 2: every sample counts). CZeroValueF gives F0 in
// minutes (reference 121 °C), CZeroValueA0 A0 in seconds (reference 80 °C).
//
// The weight is the real time since the previous sample, fractions
// included. A value whose parameters cannot give a number (a z value that
// is not above zero, a parameter that is not a number) or that met a sample
// whose contribution is no finite number has no value: HasValue answers
// false and Format an empty text, so that no infinity or NaN reaches a
// record. One instance serves one cycle; it is not safe for concurrent use.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::maths {

class CZeroValue : public kelo::corelib::CManagedObject {
 public:
  ~CZeroValue() override = default;

  // The value in the variant's unit; meaningful only when HasValue.
  virtual double GetValue() const = 0;

  CZeroValue& SetStartTemperature(double x) { return Set(start_, x); }
  CZeroValue& SetReferenceTemperature(double x) { return Set(reference_, x); }
  CZeroValue& SetTemperatureSpread(double x) { return Set(spread_, x); }
  CZeroValue& SetHeatResistance(double x) { return Set(heat_resistance_, x); }
  CZeroValue& SetTolerance(double x) { return Set(tolerance_, x); }
  CZeroValue& SetMode(LONG mode) {
    mode_ = mode;
    return *this;
  }
  // Replaces the sum; the started flag stays as it is.
  CZeroValue& SetSum(double sum);
  double GetStartTemperature() const { return start_; }
  double GetReferenceTemperature() const { return reference_; }
  double GetTemperatureSpread() const { return spread_; }
  double GetHeatResistance() const { return heat_resistance_; }
  double GetTolerance() const { return tolerance_; }
  LONG GetMode() const { return mode_; }
  double GetSum() const { return sum_; }
  bool IsStarted() const { return started_; }

  // The contribution of one sample of `seconds` at `temperature` (°C); not
  // a number when the parameters or the sample give none. Changes nothing.
  double GetContribution(double temperature, double seconds) const;
  // Adds one sample of `seconds` when it counts; `divisor` turns a raw
  // reading into °C (0 is taken as 1). Answers the running sum.
  double Accumulate(double value, double seconds, ULONG divisor = 1);
  // Adds the sample read at `elapsed` (hundredths of a second since the
  // cycle began) with the time since the previous sample as its weight; the
  // first sample, and one whose time is not later, only sets the time base.
  double AccumulateAt(double value, ULONGLONG elapsed, ULONG divisor = 1);

  bool HasValue() const;
  // "%.3f" below 10, "%.2f" below 100, "%.1f" below 1000, else "%.0f";
  // empty without a value.
  CString Format() const;

 protected:
  CZeroValue() = default;

 private:
  CZeroValue& Set(double& field, double x) {
    field = x;
    return *this;
  }

  static constexpr double kUnsetValue = __builtin_nan("");
  double start_ = 65;
  double reference_ = kUnsetValue;
  double spread_ = kUnsetValue;
  double heat_resistance_ = 10;
  double tolerance_ = kUnsetValue;
  LONG mode_ = 1;
  double sum_ = 0;
  bool started_ = false;
  bool broken_ = false;  // a sample gave no finite contribution
  bool has_time_base_ = false;
  ULONGLONG time_base_ = 0;
};

// F0: reference 121 °C, no spread, no tolerance; the value in minutes.
class CZeroValueF : public CZeroValue {
 public:
  CZeroValueF();
  double GetValue() const override { return GetSum() / 60; }
};

// A0: reference 80 °C, no spread, no tolerance; the value in seconds.
class CZeroValueA0 : public CZeroValue {
 public:
  CZeroValueA0();
  double GetValue() const override { return GetSum(); }
};

}  // namespace kelo::maths
