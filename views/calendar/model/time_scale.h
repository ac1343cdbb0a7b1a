// CCalendarEnumTimeScale: the steps of the day columns' time scale.
#pragma once

#include <cstdint>

namespace kelo::calendar {

// The time-scale steps in minutes per unit: 5, 6, 10, 15, 30, 60. Other
// values are left as they are.
class CCalendarEnumTimeScale {
 public:
  static void Increase(int32_t& minutes);
  static void Decrease(int32_t& minutes);
  // 0 for a value that is not a step.
  static int32_t UnitsPerHour(int32_t minutes);
};

}  // namespace kelo::calendar
