// CConfiguratorTimer: the two-minute timer of a task, on the 32-bit
// millisecond tick count of the process's clock (platform/sys/clock.h).
// The time passed is taken as the unsigned difference of two tick counts,
// so the count wrapping after 49.7 days neither fires the timer early nor
// holds it back; once due it stays due until it is stopped or renewed.
//
// One thread at a time, like every configurator object.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::configurators {

class CConfiguratorTimer : public kelo::corelib::CManagedObject {
 public:
  static constexpr DWORD kDueAfterMs = 120000;

  // Takes the current tick count as the mark when the timer is stopped or
  // `force` is true.
  void Start(bool force);
  // True once more than kDueAfterMs have passed since the mark; false
  // while stopped.
  bool IsDue();
  void Stop();
  bool IsStarted() const { return started_; }

 private:
  bool started_ = false;
  bool due_ = false;
  DWORD mark_ = 0;
};

}  // namespace kelo::configurators
