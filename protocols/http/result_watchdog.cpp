/*
 * Keeps the start of a run of failures, invalid while none is open; firing does not end the run,
 * only a success or Reset does.
 */
#include "protocols/http/result_watchdog.h"

#include <cmath>

#include "platform/atl/coledatetimespan.h"

namespace kelo::http {

bool CResultWatchdog::Notify(bool success) {
  if (success) {
    Reset();
    return false;
  }
  if (first_failure_.GetStatus() != COleDateTime::valid) {
    first_failure_ = COleDateTime::GetCurrentTime();
    return false;
  }
  COleDateTimeSpan elapsed = COleDateTime::GetCurrentTime() - first_failure_;
  // Half a second is added before rounding down: 299.5 s count as 5 minutes, 299 s as 4.
  double minutes = std::floor((elapsed.GetTotalSeconds() + 0.5) / 60.0);
  return minutes >= limit_minutes_;
}

}  // namespace kelo::http
