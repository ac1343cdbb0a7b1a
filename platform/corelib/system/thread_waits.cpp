// The waiting helpers of the thread base.
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/corelib/system/thread_base.h"
#include "platform/sys/clock.h"
#include "platform/sys/events.h"
#include "platform/sys/served_calls.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"

namespace kelo::corelib {

namespace {

bool HoldsHandle(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

}  // namespace

bool PumpWaitingMessages() {
  kelo::sys::ServedCalls::Instance().Serve();
  return true;
}

namespace {

// An abandoned mutex has been taken like a signalled one; waiting again
// would take it a second time.
DWORD AsSignalled(DWORD result, DWORD count) {
  if (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + count) return result - WAIT_ABANDONED_0;
  return result;
}

// The serving thread waits on the handles and on the queue of calls that
// workers hand it, and runs those calls as they come, so that a worker it
// waits for can finish a call it waits for in turn.
DWORD WaitServingCalls(DWORD count, const HANDLE* handles, DWORD timeout) {
  kelo::sys::ServedCalls& calls = kelo::sys::ServedCalls::Instance();
  std::vector<HANDLE> all(handles, handles + count);
  all.push_back(calls.PendingEvent());
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    DWORD left = timeout;
    if (timeout != INFINITE) {
      const ULONGLONG passed = GetTickCount64() - start;
      left = passed >= timeout ? 0 : static_cast<DWORD>(timeout - passed);
    }
    const DWORD result = WaitForMultipleObjects(count + 1, all.data(), FALSE, left);
    if (result != WAIT_OBJECT_0 + count) return AsSignalled(result, count);
    calls.Serve();
  }
}

}  // namespace

DWORD WaitForHandlesPumping(DWORD count, const HANDLE* handles, DWORD timeout) {
  if (!PumpWaitingMessages()) return WAIT_FAILED;
  if (count < MAXIMUM_WAIT_OBJECTS && kelo::sys::ServedCalls::Instance().IsServingThread()) {
    return WaitServingCalls(count, handles, timeout);
  }
  return AsSignalled(WaitForMultipleObjects(count, handles, FALSE, timeout), count);
}

bool WaitForHandlePumping(HANDLE handle, DWORD timeout) {
  return WaitForHandlesPumping(1, &handle, timeout) == WAIT_OBJECT_0;
}

void SleepPumping(DWORD milliseconds) {
  kelo::sys::UniqueHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (event) WaitForHandlePumping(event.Get(), milliseconds);
}

void StopThreadWait(HANDLE thread, HANDLE stopEvent, DWORD timeout) {
  if (thread == nullptr) return;
  try {
    if (HoldsHandle(stopEvent)) {
      // A below-normal body must get the processor to see the signal.
      if (GetThreadPriority(thread) != THREAD_PRIORITY_NORMAL) {
        SetThreadPriority(thread, THREAD_PRIORITY_NORMAL);
      }
      SetEvent(stopEvent);
    }
    // A body that stops itself must not wait for its own end.
    if (GetThreadId(thread) == GetCurrentThreadId()) return;
    if (WaitForHandlePumping(thread, timeout)) return;
    DWORD exitCode = 0;
    if (!GetExitCodeThread(thread, &exitCode) || exitCode != STILL_ACTIVE) return;
    // Killing the thread could leave locks held and data half-written, so
    // the owner waits for it, and says so.
    std::fprintf(stderr, "kelo: worker thread %u did not stop within %u ms; waiting for it\n",
                 static_cast<unsigned>(GetThreadId(thread)), static_cast<unsigned>(timeout));
    WaitForSingleObject(thread, INFINITE);
  } catch (...) {
  }
}

HANDLE DuplicateHandleSameAccess(HANDLE handle) {
  if (!HoldsHandle(handle)) return nullptr;
  HANDLE duplicate = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &duplicate, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return duplicate;
}

// The main thread of a Linux process carries the process's id.
bool IsMainThread() { return GetCurrentThreadId() == static_cast<DWORD>(::getpid()); }

CString CStringFromBuffer(LPCSTR text) { return CString(text); }

}  // namespace kelo::corelib
