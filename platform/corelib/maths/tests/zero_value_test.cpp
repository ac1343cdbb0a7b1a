// The A0/F0 accumulator: the worked cases of the value's rules, the real
// time between samples as the weight, values that cannot be numbers, and
// whole cycles against a computation in Python.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/corelib/maths/zero_value.h"

namespace {

using kelo::maths::CZeroValueA0;
using kelo::maths::CZeroValueF;

TEST(ZeroValue, DefaultsOfTheVariants) {
  CZeroValueF f;
  EXPECT_EQ(f.GetReferenceTemperature(), 121);
  EXPECT_EQ(f.GetStartTemperature(), 65);
  EXPECT_EQ(f.GetHeatResistance(), 10);
  EXPECT_EQ(f.GetTemperatureSpread(), 0);
  EXPECT_EQ(f.GetTolerance(), 0);
  EXPECT_EQ(f.GetMode(), 1);
  CZeroValueA0 a;
  EXPECT_EQ(a.GetReferenceTemperature(), 80);
  // A sum of zero is already a value; no sample is needed for HasValue.
  EXPECT_TRUE(f.HasValue());
  EXPECT_EQ(std::string(f.Format().GetString()), "0.000");
}

// At the reference temperature the factor is 10^0 = 1, so six samples of 10 s sum to 60 s, which
// is an F0 of 1 minute. One z value of 10 °C higher multiplies a sample by ten, one lower divides
// it by ten.
TEST(ZeroValue, WorkedExampleOfTheF0Value) {
  CZeroValueF f;
  for (int i = 0; i < 6; ++i) f.Accumulate(121, 10);
  EXPECT_DOUBLE_EQ(f.GetSum(), 60);
  EXPECT_DOUBLE_EQ(f.GetValue(), 1);
  EXPECT_EQ(std::string(f.Format().GetString()), "1.000");
  EXPECT_NEAR(f.GetContribution(131, 1), 10, 1e-12);
  EXPECT_NEAR(f.GetContribution(111, 1), 0.1, 1e-12);
  f.Accumulate(65, 10);  // at the threshold: nothing
  EXPECT_DOUBLE_EQ(f.GetSum(), 60);
  f.Accumulate(1210, 1, 10);  // a raw reading in tenths
  EXPECT_DOUBLE_EQ(f.GetSum(), 61);
}

// Each mode sees a cold sample before and after a hot one. Mode 0 counts the cold one only after
// the start, mode 1 neither, mode 2 both; an unknown mode such as 7 acts like 1.
TEST(ZeroValue, ModesDecideAboutSamplesBelowTheThreshold) {
  struct Case {
    LONG mode;
    bool below_first_counts;
    bool below_later_counts;
  } cases[] = {{0, false, true}, {1, false, false}, {2, true, true}, {7, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CZeroValueF f;
    f.SetMode(c.mode);
    f.Accumulate(20, 1);
    EXPECT_EQ(f.GetSum() > 0, c.below_first_counts);
    EXPECT_EQ(f.IsStarted(), c.below_first_counts);
    // The contribution is 0, so the sum stays put and the next comparison shows the cold sample
    // alone.
    f.Accumulate(121, 0);  // no weight, but above: starts
    EXPECT_TRUE(f.IsStarted());
    double before = f.GetSum();
    f.Accumulate(20, 1);
    EXPECT_EQ(f.GetSum() > before, c.below_later_counts);
  }
}

TEST(ZeroValue, TheRealTimeBetweenSamplesIsTheWeight) {
  // Half-second samples at 121 °C for a minute give F0 1, not 0.
  CZeroValueF half;
  // Times are hundredths of a second: 6000 is one minute, 50 half a second. The sample at 0 only
  // sets the base, leaving 120 weights of 0.5 s, together 60 s.
  for (ULONGLONG t = 0; t <= 6000; t += 50) half.AccumulateAt(121, t);
  EXPECT_NEAR(half.GetValue(), 1, 1e-12);
  // 1.99 s count as 1.99 s, not as 1 s.
  CZeroValueF uneven;
  uneven.AccumulateAt(121, 0);
  uneven.AccumulateAt(121, 199);
  EXPECT_NEAR(uneven.GetSum(), 1.99, 1e-12);
  // A sample that is not later only sets the time base.
  uneven.AccumulateAt(121, 150);
  // The base went back to 150, so this sample weighs (250 - 150) / 100 = 1 s and the sum goes from
  // 1.99 to 2.99.
  uneven.AccumulateAt(121, 250);
  EXPECT_NEAR(uneven.GetSum(), 2.99, 1e-12);
  // Weights beyond 2^31 are plain seconds.
  CZeroValueF long_run;
  long_run.Accumulate(121, 4294967295.0);
  EXPECT_DOUBLE_EQ(long_run.GetSum(), 4294967295.0);
}

// A z value that is not above zero yields NaN at once. At 1e6 °C the exponent is near 99988, so
// the power overflows to infinity and is turned into NaN as well.
TEST(ZeroValue, WhatCannotBeANumberGivesNoValue) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double z;
    double temperature;
  } cases[] = {
      {"z 0", 0, 121},
      {"negative z", -10, 121},
      {"z not a number", kNaN, 121},
      {"absurd temperature", 10, 1e6},
      {"infinite temperature", 10, std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CZeroValueF f;
    f.SetHeatResistance(c.z);
    f.Accumulate(c.temperature, 1);
    EXPECT_FALSE(f.HasValue());
    EXPECT_TRUE(f.Format().IsEmpty());
    // The rejected contribution is never added; the sum keeps its last finite number.
    EXPECT_TRUE(std::isfinite(f.GetSum()));
  }
  CZeroValueF unset;
  // No sample is needed here: a parameter that is not a number is enough to withhold the value.
  unset.SetTolerance(kNaN);
  EXPECT_FALSE(unset.HasValue());
}

// The unrounded value picks the number of decimals: 9.9996 is below 10, so it gets three and
// prints as 10.000, whereas 10 itself gets two. Negative values fall under the first limit and get
// three.
TEST(ZeroValue, TextFormIsChosenBeforeRounding) {
  struct Case {
    double minutes;
    const char* text;
  } cases[] = {{9.9996, "10.000"}, {10, "10.00"}, {99.999, "100.00"}, {100, "100.0"},
               {999.96, "1000.0"}, {1000, "1000"}, {-1, "-1.000"}, {12345.6, "12346"}};
  for (const Case& c : cases) {
    CZeroValueF f;
    // The sum is in seconds; GetValue divides by 60 and gives the minutes back.
    f.SetSum(c.minutes * 60);
    EXPECT_EQ(std::string(f.Format().GetString()), c.text) << c.minutes;
  }
}

// A cycle: 10 minutes up from 60 °C to 134 °C, 5 minutes held, 10 minutes down.
double CycleTemperature(double t) {
  if (t < 600) return 60 + 74 * t / 600;
  if (t < 900) return 134;
  return 134 - 74 * (t - 900) / 600;
}

// Computes the sum independently, with the threshold of 65 °C, z of 10 and weighting by elapsed
// time written out. The first sample has no predecessor and adds nothing, as in AccumulateAt. The
// script sits between single quotes on the command line, so it must not contain one itself.
const char* const kPythonCycle = R"(
import sys
step, reference, variant = float(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
def temperature(t):
    if t < 600: return 60 + 74 * t / 600
    if t < 900: return 134.0
    return 134 - 74 * (t - 900) / 600
total, previous, i = 0.0, None, 0
while True:
    t = i * step
    if t > 1500: break
    T = temperature(t)
    if previous is not None and T > 65:
        total += (t - previous) * 10 ** ((T - reference) / 10)
    previous = t
    i += 1
print(repr(total / 60 if variant == "F" else total))
)";

// NaN stands for every failure to get an answer, so the caller can tell it from a sum. The variant
// goes to the shell unquoted and has to stay a single plain word.
double PythonCycle(double step, double reference, const char* variant) {
  std::string command = "/usr/bin/python3 -c '" + std::string(kPythonCycle) + "' " + std::to_string(step) + " " +
                        std::to_string(reference) + " " + variant;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::numeric_limits<double>::quiet_NaN();
  char line[128] = {};
  bool read = std::fgets(line, sizeof(line), pipe) != nullptr;
  int status = pclose(pipe);
  return read && status == 0 ? std::stod(line) : std::numeric_limits<double>::quiet_NaN();
}

TEST(ZeroValue, WholeCyclesAgreeWithPython) {
  for (double step : {0.5, 1.0, 10.0}) {
    SCOPED_TRACE(step);
    CZeroValueF f;
    CZeroValueA0 a;
    // The step must be a whole number of hundredths, or the cast would truncate it and the two
    // computations would sample different times.
    const auto hundredths = static_cast<ULONGLONG>(step * 100);
    for (ULONGLONG t = 0; t <= 150000; t += hundredths) {
      double temperature = CycleTemperature(static_cast<double>(t) / 100);
      f.AccumulateAt(temperature, t);
      a.AccumulateAt(temperature, t);
    }
    double expected_f = PythonCycle(step, 121, "F");
    double expected_a = PythonCycle(step, 80, "A");
    ASSERT_TRUE(std::isfinite(expected_f) && std::isfinite(expected_a)) << "python3 did not answer";
    // The tolerance is relative, since F0 and A0 differ widely in size.
    EXPECT_NEAR(f.GetValue(), expected_f, 1e-9 * expected_f);
    EXPECT_NEAR(a.GetValue(), expected_a, 1e-9 * expected_a);
    // Guards against both sides agreeing on zero because no sample counted.
    EXPECT_GT(f.GetValue(), 0);
  }
}

}  // namespace
