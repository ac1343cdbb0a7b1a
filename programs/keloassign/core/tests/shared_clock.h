// A clock the test moves while the client's threads read it, so waits of
// seconds run out in a moment of real time.
#pragma once

#include <atomic>
#include <chrono>
#include <future>

#include "platform/sys/clock.h"

namespace kelo::assign::test_clock {

class SharedClock : public kelo::sys::Clock {
 public:
  ULONGLONG MonotonicMilliseconds() override { return now_.load(); }
  ULONGLONG UtcFileTime() override { return 0; }
  void Advance(ULONGLONG ms) { now_ += ms; }

 private:
  std::atomic<ULONGLONG> now_{0};
};

// Moves `clock` on by `step` until `result` is ready and answers how far it
// moved. A wait starts when the code under test first reads the clock, so
// the answer is at least that wait and at most a few steps more than it
// plus however far the clock moved before the wait began.
template <typename T>
ULONGLONG AdvanceUntilReady(SharedClock& clock, std::future<T>& result, ULONGLONG step) {
  ULONGLONG advanced = 0;
  while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    clock.Advance(step);
    advanced += step;
  }
  return advanced;
}

}  // namespace kelo::assign::test_clock
