// Waiting in tests for something that is to happen on another thread or in
// another process: a bounded poll for the event, never a fixed pause. The
// bound is generous so that a loaded machine still makes it; a test that
// passes goes on as soon as the event is there.
#pragma once

#include <chrono>
#include <thread>

namespace kelo::sys::testing {

inline constexpr std::chrono::seconds kEventBound{30};

// True as soon as the condition holds; false when it still does not after the bound.
template <class Condition>
bool WaitFor(Condition&& condition, std::chrono::milliseconds bound = kEventBound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace kelo::sys::testing
