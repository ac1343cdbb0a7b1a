// The local time the tests stamp archives and log lines with.
#pragma once

#include <ctime>

namespace kelo::controller_admin::testing {

inline std::tm TestStamp(int minute = 0, int second = 0) {
  std::tm time{};
  time.tm_year = 2026 - 1900;
  time.tm_mon = 11;
  time.tm_mday = 30;
  time.tm_hour = 22;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

}  // namespace kelo::controller_admin::testing
