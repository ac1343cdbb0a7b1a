/*
 * Checks against the clock that pulses arrive at their rate, that stopping is quick and that
 * nothing is queued afterwards. CountingTarget counts an event only when Drain() hands out the
 * queue on the test's thread, so its counter needs no lock.
 */
#include "programs/releasedialog/core/anim_queue.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <chrono>
#include <memory>
#include <thread>

#include "kits/companion/testing/console_app.h"

namespace kelo::release {
namespace {

using namespace std::chrono_literals;

class AnimQueueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing::StartConsoleApp()); }
};

// Counts the pulses of a target while the thread runs.
class CountingTarget : public wxEvtHandler {
 public:
  CountingTarget() {
    Bind(wxEVT_SCAN_PULSE, [this](wxThreadEvent& event) {
      EXPECT_EQ(event.GetId(), kScanPulseId);
      EXPECT_EQ(event.GetInt(), kScanPulseStep);
      ++pulses_;
    });
  }
  int Drain() {
    testing::HandQueuedEvents();
    return pulses_;
  }

 private:
  int pulses_ = 0;
};

TEST_F(AnimQueueTest, StopWhilePulsingEndsTheThreadWithinAPulse) {
  CountingTarget target;
  CAnimQueue pulse(target);
  ASSERT_TRUE(pulse.Start());
  // Pulses fall at about 0, 100 and 200 ms, which makes three; the bounds below allow one either
  // way for an uneven scheduler.
  std::this_thread::sleep_for(250ms);
  const auto asked = std::chrono::steady_clock::now();
  pulse.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 100ms);
  EXPECT_FALSE(pulse.running());
  const int pulses = target.Drain();
  EXPECT_GE(pulses, 2);
  EXPECT_LE(pulses, 4);
  // Longer than one pulse, so a thread still running would raise the count.
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(target.Drain(), pulses);
}

// A target that owns its pulse, as the release window does.
class OwningTarget : public CountingTarget {
 public:
  OwningTarget() : pulse_(*this) {}
  CAnimQueue& pulse() { return pulse_; }

 private:
  // A member of the derived class is destroyed before the wxEvtHandler base, so the thread is
  // joined while the handler can still take events.
  CAnimQueue pulse_;
};

TEST_F(AnimQueueTest, TargetGoingStopsItsPulseFirst) {
  auto target = std::make_unique<OwningTarget>();
  ASSERT_TRUE(target->pulse().Start());
  std::this_thread::sleep_for(150ms);
  const auto asked = std::chrono::steady_clock::now();
  target.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 100ms);
}

}  // namespace
}  // namespace kelo::release
