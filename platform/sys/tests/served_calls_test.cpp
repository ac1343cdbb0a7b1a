/*
 * Checks the queue through which worker threads have calls run on one serving thread. The fixture
 * attaches the test's thread as the server; workers started with std::async block in Call while
 * the test runs their calls with Serve or deliberately leaves them waiting. The queue is a single
 * instance shared by the tests, so each one must detach it at the end.
 */
#include "platform/sys/served_calls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/sys/events.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"

using kelo::sys::CallResult;
using kelo::sys::ServedCalls;
using kelo::sys::UniqueHandle;

namespace {

// The test's thread serves; every case leaves the queue detached.
class ServedCallsTest : public ::testing::Test {
 protected:
  // The callback counts wake-ups. The counter is atomic because it may be raised on a worker's
  // thread while the test's thread reads it.
  void SetUp() override { calls_.Attach([this] { ++wakes_; }); }
  void TearDown() override { calls_.Detach(); }

  // Serves until the future is ready, for at most 30 seconds.
  template <class T>
  T ServeUntil(std::future<T>& result) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < end) {
      // The pending event tells of queued calls, not of the worker having finished, so the wait is
      // cut into 50 ms pieces to look at the future again.
      WaitForSingleObject(calls_.PendingEvent(), 50);
      calls_.Serve();
    }
    return result.get();
  }

  ServedCalls& calls_ = ServedCalls::Instance();
  std::atomic<int> wakes_{0};
};

TEST_F(ServedCallsTest, AWorkersCallRunsOnTheServingThread) {
  const DWORD serving = GetCurrentThreadId();
  std::atomic<DWORD> ran_on{0};
  auto result = std::async(std::launch::async, [&] {
    return calls_.Call([&] { ran_on = GetCurrentThreadId(); }, 30000, nullptr);
  });
  EXPECT_EQ(ServeUntil(result), CallResult::kDone);
  EXPECT_EQ(ran_on.load(), serving);
  EXPECT_GE(wakes_.load(), 1);
}

// The timeout of 0 shows that the call is not queued: nobody else could serve it, since this
// thread is the server. No wake-up is needed either.
TEST_F(ServedCallsTest, TheServingThreadRunsItsOwnCallAtOnce) {
  bool ran = false;
  EXPECT_EQ(calls_.Call([&] { ran = true; }, 0, nullptr), CallResult::kDone);
  EXPECT_TRUE(ran);
  EXPECT_EQ(wakes_.load(), 0);
}

TEST_F(ServedCallsTest, ACallThatDidNotStartInTimeNeverRuns) {
  std::atomic<bool> ran{false};
  auto result = std::async(std::launch::async, [&] { return calls_.Call([&] { ran = true; }, 20, nullptr); });
  // This thread blocks here without serving, so the 20 ms run out. The call must then have left
  // the queue: Serve finds nothing, and the pending event is no longer signalled.
  EXPECT_EQ(result.get(), CallResult::kTimeout);
  EXPECT_EQ(calls_.Serve(), 0);
  EXPECT_FALSE(ran.load());
  EXPECT_EQ(WaitForSingleObject(calls_.PendingEvent(), 0), WAIT_TIMEOUT);
}

TEST_F(ServedCallsTest, TheStopEventEndsTheWaitOfAQueuedCall) {
  UniqueHandle stop(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::atomic<bool> ran{false};
  auto result = std::async(std::launch::async, [&] {
    return calls_.Call([&] { ran = true; }, INFINITE, stop.Get());
  });
  // Waiting for the pending event first makes sure the call is queued, so the stop ends a wait
  // that has really begun.
  ASSERT_EQ(WaitForSingleObject(calls_.PendingEvent(), 30000), WAIT_OBJECT_0);
  SetEvent(stop.Get());
  EXPECT_EQ(result.get(), CallResult::kStopped);
  EXPECT_EQ(calls_.Serve(), 0);
  EXPECT_FALSE(ran.load());
}

TEST_F(ServedCallsTest, WithoutAServingThreadCallsAreRefused) {
  std::atomic<bool> ran{false};
  auto waiting = std::async(std::launch::async, [&] { return calls_.Call([&] { ran = true; }, 30000, nullptr); });
  ASSERT_EQ(WaitForSingleObject(calls_.PendingEvent(), 30000), WAIT_OBJECT_0);
  // Detaching must release the worker already waiting as well as refuse the one that comes later;
  // neither may run its call.
  calls_.Detach();
  EXPECT_EQ(waiting.get(), CallResult::kRefused);
  auto later = std::async(std::launch::async, [&] { return calls_.Call([&] { ran = true; }, 30000, nullptr); });
  EXPECT_EQ(later.get(), CallResult::kRefused);
  EXPECT_FALSE(ran.load());
  // Without a stop event an unbounded wait is never begun.
  calls_.Attach(nullptr);
  auto unbounded = std::async(std::launch::async, [&] { return calls_.Call([&] { ran = true; }, INFINITE, nullptr); });
  EXPECT_EQ(unbounded.get(), CallResult::kRefused);
}

TEST_F(ServedCallsTest, CallsOfManyThreadsRunOneAfterAnotherInTheirOrder) {
  constexpr int kThreads = 8;
  constexpr int kCalls = 25;
  // Needs no lock: the calls that append to it run on the serving thread, one at a time.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::future<bool>> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.push_back(std::async(std::launch::async, [&, t] {
      for (int i = 0; i < kCalls; ++i)
        if (calls_.Call([&, t, i] { seen[t].push_back(i); }, 30000, nullptr) != CallResult::kDone) return false;
      return true;
    }));
  }
  // Serving for one worker also runs the calls of the others, so by the time the first is done the
  // rest may be finished too.
  for (auto& worker : workers) EXPECT_TRUE(ServeUntil(worker));
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kCalls));
    // The order is checked within each thread (0 to 24); how the threads interleave is left open.
    for (int i = 0; i < kCalls; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

}  // namespace
