/*
 * Checks events, waits on one or several objects, threads, mutexes and semaphores within one
 * process. Spawn runs a lambda on a thread of the layer and returns its handle, so tests can wait
 * for the thread's end and read its exit code like any other object. Waits that should succeed get
 * the generous kBoundMs, while those expected to time out use zero or a few milliseconds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/sys/events.h"
#include "platform/sys/last_error.h"
#include "platform/sys/mutexes.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"
#include "platform/sys/testing/wait_for.h"

using kelo::sys::UniqueHandle;

namespace {

// Runs `body` on a thread of the layer; the handle is signalled when it ends.
UniqueHandle Spawn(std::function<DWORD()> body) {
  // The body goes on the heap because the thread may start after Spawn has returned and its
  // parameter is gone.
  auto* copy = new std::function<DWORD()>(std::move(body));
  return UniqueHandle(CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        // The thread takes over the copy and deletes it once the body has returned.
        std::unique_ptr<std::function<DWORD()>> f(static_cast<std::function<DWORD()>*>(p));
        return (*f)();
      },
      copy, 0, nullptr));
}

UniqueHandle NewEvent(bool manual, bool initial) {
  return UniqueHandle(CreateEventW(nullptr, manual, initial, nullptr));
}

bool Eventually(const std::function<bool()>& condition) { return kelo::sys::testing::WaitFor(condition); }

// How long a wait that is to succeed may take on a loaded machine.
constexpr DWORD kBoundMs =
    static_cast<DWORD>(std::chrono::milliseconds(kelo::sys::testing::kEventBound).count());

}  // namespace

// Four waiters share one auto-reset event, and each round signals it once. The next signal must
// wait until the last one has been taken: setting an event that is already set adds nothing, so
// two quick signals could release just one waiter.
TEST(Events, AutoResetReleasesExactlyOneOfSeveralWaiters) {
  UniqueHandle event = NewEvent(false, false);
  std::atomic<int> released{0};
  std::vector<UniqueHandle> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.push_back(Spawn([&] {
      if (WaitForSingleObject(event.Get(), kBoundMs) == WAIT_OBJECT_0) ++released;
      return DWORD{0};
    }));
  }
  for (int round = 1; round <= 4; ++round) {
    ASSERT_TRUE(SetEvent(event.Get()));
    ASSERT_TRUE(Eventually([&] { return released == round; })) << "round " << round;
    // Nothing to wait for here: a second waiter released in error would show within this pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(released, round) << "one signal released more than one waiter";
  }
  for (auto& w : waiters) EXPECT_EQ(WaitForSingleObject(w.Get(), kBoundMs), WAIT_OBJECT_0);
  // The fourth waiter took the last signal, so none is left over.
  EXPECT_EQ(WaitForSingleObject(event.Get(), 0), WAIT_TIMEOUT);
}

TEST(Events, ManualResetReleasesAllAndStaysSignalled) {
  UniqueHandle event = NewEvent(true, false);
  std::atomic<int> released{0};
  std::vector<UniqueHandle> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.push_back(Spawn([&] {
      if (WaitForSingleObject(event.Get(), kBoundMs) == WAIT_OBJECT_0) ++released;
      return DWORD{0};
    }));
  }
  // Some waiters may not have begun to wait yet. That does no harm, as the event stays signalled
  // until it is reset.
  SetEvent(event.Get());
  for (auto& w : waiters) ASSERT_EQ(WaitForSingleObject(w.Get(), kBoundMs), WAIT_OBJECT_0);
  EXPECT_EQ(released, 3);
  EXPECT_EQ(WaitForSingleObject(event.Get(), 0), WAIT_OBJECT_0);
  ResetEvent(event.Get());
  EXPECT_EQ(WaitForSingleObject(event.Get(), 0), WAIT_TIMEOUT);
}

TEST(Events, NamedEventIsSharedWithinTheProcess) {
  UniqueHandle first(CreateEventW(nullptr, TRUE, FALSE, u"kelo-test-shared-event"));
  ASSERT_TRUE(first);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // The name exists, so this call opens the same event and its own settings are ignored: the event
  // stays manual-reset.
  UniqueHandle second(CreateEventW(nullptr, FALSE, FALSE, u"kelo-test-shared-event"));
  ASSERT_TRUE(second);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Set through one handle, seen through the other.
  SetEvent(second.Get());
  EXPECT_EQ(WaitForSingleObject(first.Get(), 0), WAIT_OBJECT_0);
  // A name taken by an event cannot be opened as a mutex.
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, u"kelo-test-shared-event"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // The name lives as long as a handle to it is open; after both are closed, opening it must fail.
  first.Reset();
  second.Reset();
  EXPECT_EQ(OpenEventW(SYNCHRONIZE, FALSE, u"kelo-test-shared-event"), nullptr);
}

// Each case signals some of four auto-reset events and waits for any with a timeout of 0. With {1,
// 3} the answer is index 1; the wait uses up that signal, and event 3 must still be signalled when
// the inner loop checks it.
TEST(Waits, WaitAnyAnswersTheLowestSignalledIndexAndTakesOnlyIt) {
  struct Case {
    std::vector<int> signalled;
    DWORD expected;
  };
  const Case cases[] = {
      {{}, WAIT_TIMEOUT},
      {{2}, WAIT_OBJECT_0 + 2},
      {{1, 3}, WAIT_OBJECT_0 + 1},
      {{0, 1, 2, 3}, WAIT_OBJECT_0},
  };
  for (const Case& c : cases) {
    std::vector<UniqueHandle> events;
    std::vector<HANDLE> handles;
    for (int i = 0; i < 4; ++i) {
      events.push_back(NewEvent(false, false));
      handles.push_back(events.back().Get());
    }
    for (int i : c.signalled) SetEvent(handles[i]);
    EXPECT_EQ(WaitForMultipleObjects(4, handles.data(), FALSE, 0), c.expected);
    // The others keep their signal.
    for (std::size_t k = 1; k < c.signalled.size(); ++k)
      EXPECT_EQ(WaitForSingleObject(handles[c.signalled[k]], 0), WAIT_OBJECT_0);
  }
}

TEST(Waits, WaitAnyWakesForAnEventSignalledLater) {
  UniqueHandle a = NewEvent(false, false), b = NewEvent(false, false), c = NewEvent(false, false);
  HANDLE handles[] = {a.Get(), b.Get(), c.Get()};
  UniqueHandle setter = Spawn([&] {
    Sleep(20);
    // The result is the same if this comes before the wait below has begun, since an auto-reset
    // event keeps its signal until a wait takes it.
    SetEvent(c.Get());
    return DWORD{0};
  });
  EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, INFINITE), WAIT_OBJECT_0 + 2);
}

TEST(Waits, WaitAllTakesEveryObjectAtOnceOrNone) {
  UniqueHandle a = NewEvent(false, true), b = NewEvent(false, false);
  HANDLE handles[] = {a.Get(), b.Get()};
  // Only `a` is signalled, so the wait for both runs out. It must not have used up `a` on the way,
  // which the next line checks by taking the signal itself.
  EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 10), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(a.Get(), 0), WAIT_OBJECT_0) << "a partial wait-all took a";
  // `a` was just taken, so both are set anew. The wait-all then takes the two signals together and
  // leaves none for the wait-any that follows.
  SetEvent(a.Get());
  SetEvent(b.Get());
  EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(2, handles, FALSE, 0), WAIT_TIMEOUT);
}

TEST(Waits, BadHandlesFail) {
  // Kept as a plain HANDLE so that the test can close it by hand and go on using the stale value.
  HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  ASSERT_TRUE(CloseHandle(event));
  EXPECT_FALSE(CloseHandle(event));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // A reused slot must not answer for the closed handle.
  UniqueHandle reused = NewEvent(true, true);
  for (HANDLE bad : {event, static_cast<HANDLE>(nullptr), reinterpret_cast<HANDLE>(0x1234)}) {
    // Clears the error left by the round before, so that the code checked below comes from this
    // wait.
    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(bad, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
  HANDLE same[] = {reused.Get(), reused.Get()};
  // Waiting for all objects with the same handle listed twice is an error, even though the event
  // is signalled.
  EXPECT_EQ(WaitForMultipleObjects(2, same, TRUE, 0), WAIT_FAILED);
}

TEST(Waits, StopEventEndsTheWaitAndWinsOverTheObject) {
  using kelo::sys::WaitResult;
  // The stop event is manual-reset, so once set it answers all later calls; `work` is auto-reset
  // and loses its signal to the wait that sees it.
  UniqueHandle stop = NewEvent(true, false), work = NewEvent(false, false);
  EXPECT_EQ(kelo::sys::WaitOrStop(work.Get(), stop.Get(), 0), WaitResult::kTimeout);
  SetEvent(work.Get());
  EXPECT_EQ(kelo::sys::WaitOrStop(work.Get(), stop.Get(), 0), WaitResult::kSignalled);
  UniqueHandle stopper = Spawn([&] {
    Sleep(10);
    SetEvent(stop.Get());
    return DWORD{0};
  });
  // The signal of `work` was used up above, so only the stop can end this unbounded wait.
  EXPECT_EQ(kelo::sys::WaitOrStop(work.Get(), stop.Get(), INFINITE), WaitResult::kStopped);
  SetEvent(work.Get());
  // Now both are signalled, and the stop takes precedence.
  EXPECT_EQ(kelo::sys::WaitOrStop(work.Get(), stop.Get(), 0), WaitResult::kStopped);
  // True means that the sleep was ended by the stop event.
  EXPECT_TRUE(kelo::sys::SleepOrStop(stop.Get(), 1000));
}

TEST(Threads, SuspendedThreadRunsOnlyAfterResume) {
  std::atomic<bool> ran{false};
  std::atomic<DWORD> seen_id{0};
  struct Context {
    std::atomic<bool>* ran;
    // Lives on the test's stack; the test waits for the thread's end before it returns normally.
    std::atomic<DWORD>* id;
  } context{&ran, &seen_id};
  DWORD id = 0;
  UniqueHandle thread(CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        auto* c = static_cast<Context*>(p);
        *c->id = GetCurrentThreadId();
        *c->ran = true;
        return 42;
      },
      &context, CREATE_SUSPENDED, &id));
  ASSERT_TRUE(thread);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(GetThreadId(thread.Get()), id);
  // A suspended thread counts as not ended: its handle is not signalled, and its exit code reads
  // STILL_ACTIVE.
  EXPECT_EQ(WaitForSingleObject(thread.Get(), 50), WAIT_TIMEOUT);
  EXPECT_FALSE(ran);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread.Get(), &code));
  EXPECT_EQ(code, STILL_ACTIVE);

  // The result is the suspend count before the call: 1 for a thread created suspended. After the
  // thread has ended it is 0, as checked at the end.
  EXPECT_EQ(ResumeThread(thread.Get()), 1u);
  ASSERT_EQ(WaitForSingleObject(thread.Get(), kBoundMs), WAIT_OBJECT_0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(seen_id, id);
  ASSERT_TRUE(GetExitCodeThread(thread.Get(), &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(ResumeThread(thread.Get()), 0u);
}

TEST(Threads, AreNeverKilledAndKeepTheirPriority) {
  UniqueHandle stop = NewEvent(true, false);
  UniqueHandle worker = Spawn([&] {
    WaitForSingleObject(stop.Get(), INFINITE);
    return DWORD{7};
  });
  // The call must fail and leave the worker running; the exit code 7 read at the end, not 3003,
  // confirms this.
  EXPECT_FALSE(TerminateThread(worker.Get(), 3003));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_TRUE(SetThreadPriority(worker.Get(), THREAD_PRIORITY_BELOW_NORMAL));
  EXPECT_EQ(GetThreadPriority(worker.Get()), THREAD_PRIORITY_BELOW_NORMAL);

  // A duplicate outlives the original handle, as the thread base needs.
  HANDLE duplicate = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), worker.Get(), GetCurrentProcess(), &duplicate,
                              0, FALSE, DUPLICATE_SAME_ACCESS));
  // Closing the first handle neither ends the thread nor affects the duplicate, which can still be
  // waited on and asked for the exit code.
  worker.Reset();
  SetEvent(stop.Get());
  EXPECT_EQ(WaitForSingleObject(duplicate, kBoundMs), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(duplicate, &code));
  EXPECT_EQ(code, 7u);
  CloseHandle(duplicate);
}

TEST(Mutexes, OwnershipIsRecursiveAndAbandonedWhenTheOwnerEnds) {
  UniqueHandle mutex(CreateMutexW(nullptr, TRUE, nullptr));
  ASSERT_TRUE(mutex);
  // The creator already owns the mutex, so this raises its count to 2, and two releases are needed
  // below before the third one fails.
  EXPECT_EQ(WaitForSingleObject(mutex.Get(), 0), WAIT_OBJECT_0);  // again: recursion
  DWORD other_result = 0;
  UniqueHandle other = Spawn([&] {
    other_result = WaitForSingleObject(mutex.Get(), 0);
    // The thread's exit code carries the outcome: 1 if the release succeeded, otherwise the error,
    // read on the same thread because the last error is kept per thread.
    return ReleaseMutex(mutex.Get()) ? DWORD{1} : GetLastError();
  });
  // The thread must have ended before other_result is read, as it is a plain variable written over
  // there.
  WaitForSingleObject(other.Get(), kBoundMs);
  DWORD code = 0;
  GetExitCodeThread(other.Get(), &code);
  EXPECT_EQ(other_result, WAIT_TIMEOUT);
  EXPECT_EQ(code, ERROR_NOT_OWNER);
  EXPECT_TRUE(ReleaseMutex(mutex.Get()));
  EXPECT_TRUE(ReleaseMutex(mutex.Get()));
  EXPECT_FALSE(ReleaseMutex(mutex.Get()));

  // Takes the mutex, now free, and ends without releasing it.
  UniqueHandle holder = Spawn([&] { return WaitForSingleObject(mutex.Get(), 0); });
  WaitForSingleObject(holder.Get(), kBoundMs);
  // The wait reports the lost owner and still hands over the mutex, so it has to be released
  // before the next check.
  EXPECT_EQ(WaitForSingleObject(mutex.Get(), kBoundMs), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(mutex.Get()));
  EXPECT_EQ(WaitForSingleObject(mutex.Get(), 0), WAIT_OBJECT_0) << "abandonment is told once";
  ReleaseMutex(mutex.Get());
}

// The count starts at 1 of at most 2. One wait takes it to 0 and the next times out; releasing 2
// reports the earlier count 0 and fills it. One more would make 3, so that release is refused.
TEST(Semaphores, CountAndMaximum) {
  UniqueHandle semaphore(CreateSemaphoreW(nullptr, 1, 2, nullptr));
  ASSERT_TRUE(semaphore);
  EXPECT_EQ(WaitForSingleObject(semaphore.Get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore.Get(), 0), WAIT_TIMEOUT);
  LONG previous = -1;
  EXPECT_TRUE(ReleaseSemaphore(semaphore.Get(), 2, &previous));
  EXPECT_EQ(previous, 0);
  EXPECT_FALSE(ReleaseSemaphore(semaphore.Get(), 1, &previous));
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
  // A starting count above the maximum is refused at creation.
  EXPECT_EQ(CreateSemaphoreW(nullptr, 3, 2, nullptr), nullptr);
}
