/*
 * Steps a time scale up or down through a fixed ascending list and tells how many units each step
 * makes of an hour.
 */
#include "views/calendar/model/time_scale.h"

#include <iterator>

namespace kelo::calendar {

void CCalendarEnumTimeScale::Increase(int32_t& minutes) {
  static constexpr int32_t kSteps[] = {5, 6, 10, 15, 30, 60};
  // Stops one short of the end, so 60 has no successor and stays 60.
  for (std::size_t i = 0; i + 1 < std::size(kSteps); ++i) {
    if (minutes == kSteps[i]) {
      minutes = kSteps[i + 1];
      return;
    }
  }
}

void CCalendarEnumTimeScale::Decrease(int32_t& minutes) {
  static constexpr int32_t kSteps[] = {5, 6, 10, 15, 30, 60};
  // Starts at the second step, so 5 stays 5.
  for (std::size_t i = 1; i < std::size(kSteps); ++i) {
    if (minutes == kSteps[i]) {
      minutes = kSteps[i - 1];
      return;
    }
  }
}

int32_t CCalendarEnumTimeScale::UnitsPerHour(int32_t minutes) {
  switch (minutes) {
    case 5: return 12;
    case 6: return 10;
    case 10: return 6;
    case 15: return 4;
    case 30: return 2;
    case 60: return 1;
    // Callers that divide by the result have to rule out 0 first.
    default: return 0;
  }
}

}  // namespace kelo::calendar
