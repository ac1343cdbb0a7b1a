#include "platform/corelib/system/thread_base.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "platform/sys/events.h"
#include "platform/sys/last_error.h"
#include "platform/sys/mutexes.h"
#include "platform/sys/served_calls.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"

namespace {

using Clock = std::chrono::steady_clock;
using kelo::corelib::CStringFromBuffer;
using kelo::corelib::CThreadBase;
using kelo::corelib::DuplicateHandleSameAccess;
using kelo::corelib::IsMainThread;
using kelo::corelib::PumpWaitingMessages;
using kelo::corelib::SleepPumping;
using kelo::corelib::StopThreadWait;
using kelo::corelib::WaitForHandlePumping;
using kelo::corelib::WaitForHandlesPumping;

long MillisecondsSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// A body with one wake event: each wake is counted and answered on `served`.
class Worker : public CThreadBase {
 public:
  Worker() : m_served(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  ~Worker() override { Stop(); }

  int GetEventCount() override { return CThreadBase::GetEventCount() + 1; }
  int GetHandleCount() override { return CThreadBase::GetHandleCount() + 1; }

  bool WakeAndWait() {
    SetEvent(GetEvent(1));
    return WaitForSingleObject(m_served.Get(), 5000) == WAIT_OBJECT_0;
  }

  bool refuseInit = false;
  bool throwInRun = false;
  bool returnAtOnce = false;
  DWORD lingerAfterStop = 0;  // a body that is slow to notice the stop
  std::atomic<int> runs{0}, exits{0}, wakes{0};
  std::atomic<bool> ranOnMainThread{true};

 protected:
  bool InitThread() override { return !refuseInit; }
  bool ExitThread() override {
    ++exits;
    return true;
  }
  void Run() override {
    ++runs;
    ranOnMainThread = IsMainThread();
    if (throwInRun) throw std::runtime_error("body failed");
    if (returnAtOnce) return;
    for (;;) {
      DWORD result = WaitForHandlesPumping(GetEventCount(), GetEvents(), INFINITE);
      if (result == WAIT_OBJECT_0) break;
      if (result != WAIT_OBJECT_0 + 1) return;
      ResetEvent(GetEvent(1));
      ++wakes;
      SetEvent(m_served.Get());
    }
    if (lingerAfterStop != 0) Sleep(lingerAfterStop);
  }

 private:
  kelo::sys::UniqueHandle m_served;
};

TEST(ThreadBaseTest, NeverStartedObjectStopsAndWaitsAtOnce) {
  Worker worker;
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_FALSE(worker.IsStopSignaled());
  EXPECT_TRUE(worker.Stop());
  EXPECT_TRUE(worker.WaitForExit());
  EXPECT_EQ(worker.GetThreadHandle(), nullptr);
  EXPECT_EQ(worker.GetEvents(), nullptr);
}

TEST(ThreadBaseTest, StartsWakesStopsAndRestartsWithItsEvents) {
  Worker worker;
  ASSERT_TRUE(worker.Start(THREAD_PRIORITY_BELOW_NORMAL));
  EXPECT_TRUE(worker.IsRunning());
  ASSERT_TRUE(worker.WakeAndWait());
  ASSERT_TRUE(worker.WakeAndWait());
  EXPECT_EQ(worker.wakes, 2);
  EXPECT_FALSE(worker.ranOnMainThread);
  HANDLE stopEvent = worker.GetEvent(0), wakeEvent = worker.GetEvent(1);

  // Starting a running object ends the old body first; the old stop signal
  // and a stale wake are not seen by the new body.
  SetEvent(wakeEvent);
  ASSERT_TRUE(worker.Start(THREAD_PRIORITY_NORMAL));
  EXPECT_EQ(worker.exits, 1);
  EXPECT_EQ(worker.GetEvent(0), stopEvent);
  EXPECT_EQ(worker.GetEvent(1), wakeEvent);
  EXPECT_FALSE(WaitForHandlePumping(stopEvent, 0));
  ASSERT_TRUE(worker.WakeAndWait());
  EXPECT_TRUE(worker.IsRunning());

  EXPECT_TRUE(worker.Stop());
  EXPECT_EQ(worker.runs, 2);
  EXPECT_EQ(worker.exits, 2);
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_EQ(worker.GetThreadHandle(), nullptr);
  EXPECT_TRUE(worker.IsStopSignaled());  // the events stay for the next start
}

TEST(ThreadBaseTest, BodyThatIsLateIsReportedAndWaitedForNeverKilled) {
  Worker worker;
  worker.SetStopTimeout(30);
  worker.lingerAfterStop = 300;
  ASSERT_TRUE(worker.Start(THREAD_PRIORITY_NORMAL));
  testing::internal::CaptureStderr();
  auto start = Clock::now();
  worker.Stop();
  long elapsed = MillisecondsSince(start);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_GE(elapsed, 250);
  EXPECT_EQ(worker.exits, 1);  // the body finished its own way
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_NE(log.find("did not stop within 30 ms"), std::string::npos) << log;
}

TEST(ThreadBaseTest, BodiesThatEndOnTheirOwn) {
  struct Case {
    const char* name;
    bool refuseInit, throwInRun;
    int runs;
  };
  for (const Case& c : {Case{"returns", false, false, 1}, Case{"init refused", true, false, 0},
                        Case{"throws", false, true, 1}}) {
    SCOPED_TRACE(c.name);
    Worker worker;
    worker.returnAtOnce = true;
    worker.refuseInit = c.refuseInit;
    worker.throwInRun = c.throwInRun;
    ASSERT_TRUE(worker.Start(THREAD_PRIORITY_NORMAL));
    EXPECT_TRUE(worker.WaitForExit());
    // Ended by itself: not running, though the handle is still held.
    EXPECT_FALSE(worker.IsRunning());
    ASSERT_NE(worker.GetThreadHandle(), nullptr);
    DWORD exitCode = STILL_ACTIVE;
    EXPECT_TRUE(GetExitCodeThread(worker.GetThreadHandle(), &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(worker.runs, c.runs);
    EXPECT_EQ(worker.exits, 1);  // also after a refused start or a failure
  }
}

TEST(ThreadWaitsTest, WaitsAnswerIndexTimeoutOrFailure) {
  kelo::sys::UniqueHandle a(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  kelo::sys::UniqueHandle b(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  HANDLE both[] = {a.Get(), b.Get()};
  EXPECT_TRUE(PumpWaitingMessages());
  EXPECT_EQ(WaitForHandlesPumping(2, both, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  auto start = Clock::now();
  EXPECT_EQ(WaitForHandlesPumping(2, both, 40), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_GE(MillisecondsSince(start), 35);
  SetEvent(b.Get());
  EXPECT_EQ(WaitForHandlesPumping(2, both, INFINITE), 1u);
  EXPECT_TRUE(WaitForHandlePumping(b.Get(), 0));
  EXPECT_FALSE(WaitForHandlePumping(a.Get(), 0));
  HANDLE closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  CloseHandle(closed);
  EXPECT_EQ(WaitForHandlesPumping(1, &closed, 0), WAIT_FAILED);

  start = Clock::now();
  SleepPumping(30);
  EXPECT_GE(MillisecondsSince(start), 25);
}

DWORD TakeAndLeave(LPVOID mutex) {
  WaitForSingleObject(static_cast<HANDLE>(mutex), INFINITE);
  return 0;  // ends owning it: the mutex is abandoned
}

TEST(ThreadWaitsTest, AbandonedMutexIsTakenOnce) {
  kelo::sys::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, nullptr));
  kelo::sys::UniqueHandle thread(CreateThread(nullptr, 0, &TakeAndLeave, mutex.Get(), 0, nullptr));
  ASSERT_TRUE(thread);
  ASSERT_EQ(WaitForSingleObject(thread.Get(), 5000), WAIT_OBJECT_0);
  HANDLE handles[] = {mutex.Get()};
  EXPECT_EQ(WaitForHandlesPumping(1, handles, 1000), 0u);
  EXPECT_TRUE(ReleaseMutex(mutex.Get()));
  EXPECT_FALSE(ReleaseMutex(mutex.Get()));  // owned once, not twice
}

TEST(ThreadWaitsTest, HandleAndThreadHelpers) {
  EXPECT_EQ(DuplicateHandleSameAccess(nullptr), nullptr);
  EXPECT_EQ(DuplicateHandleSameAccess(INVALID_HANDLE_VALUE), nullptr);
  kelo::sys::UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  kelo::sys::UniqueHandle copy(DuplicateHandleSameAccess(event.Get()));
  ASSERT_TRUE(copy);
  SetEvent(copy.Get());
  EXPECT_TRUE(WaitForHandlePumping(event.Get(), 0));
  EXPECT_TRUE(IsMainThread());
  EXPECT_STREQ(CStringFromBuffer("text").GetString(), "text");
  EXPECT_TRUE(CStringFromBuffer(nullptr).IsEmpty());
  StopThreadWait(nullptr, nullptr, 0);  // no thread: nothing to do
}

// A body that hands its owner a call and waits for it, without looking at
// its stop event, as a worker does that must have the GUI thread's answer.
class Caller : public CThreadBase {
 public:
  ~Caller() override { Stop(); }
  std::atomic<bool> called{false};
  std::atomic<kelo::sys::CallResult> result{kelo::sys::CallResult::kRefused};

 protected:
  void Run() override {
    result = kelo::sys::ServedCalls::Instance().Call([this] { called = true; }, 30000, nullptr);
  }
};

TEST(ThreadWaitsTest, AnOwnerThatServesRunsTheCallOfTheWorkerItStops) {
  kelo::sys::ServedCalls& calls = kelo::sys::ServedCalls::Instance();
  calls.Attach(nullptr);
  Caller caller;
  ASSERT_TRUE(caller.Start(THREAD_PRIORITY_NORMAL));
  // The owner's stop wait runs the call, so it neither deadlocks nor waits
  // out the worker's time-out.
  ASSERT_EQ(WaitForSingleObject(calls.PendingEvent(), 30000), WAIT_OBJECT_0);
  const auto start = Clock::now();
  EXPECT_TRUE(caller.Stop());
  EXPECT_LT(MillisecondsSince(start), 20000);
  EXPECT_TRUE(caller.called.load());
  EXPECT_EQ(caller.result.load(), kelo::sys::CallResult::kDone);
  calls.Detach();
}

}  // namespace
