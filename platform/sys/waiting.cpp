#include "platform/sys/waiting.h"

#include <chrono>
#include <thread>
#include <vector>

#include "platform/sys/last_error.h"
#include "platform/sys/object_core.h"

namespace kelo::sys::detail {
namespace {

// How often a wait looks again at state shared with other processes.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

// One pass over the objects under SyncLock: takes what the wait asks for and
// answers its result, or WAIT_TIMEOUT when it cannot complete yet.
DWORD TryComplete(Waitable* const* objects, DWORD count, bool wait_all, DWORD thread_id)
    KELO_REQUIRES(SyncLock()) {
  if (!wait_all) {
    for (DWORD i = 0; i < count; ++i) {
      Claim claim = objects[i]->TryClaim(thread_id);
      if (claim == Claim::kNo) continue;
      objects[i]->Take(thread_id);
      return (claim == Claim::kAbandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
    }
    return WAIT_TIMEOUT;
  }
  DWORD first_abandoned = count;
  DWORD claimed = 0;
  for (; claimed < count; ++claimed) {
    Claim claim = objects[claimed]->TryClaim(thread_id);
    if (claim == Claim::kNo) break;
    if (claim == Claim::kAbandoned && first_abandoned == count) first_abandoned = claimed;
  }
  if (claimed < count) {
    for (DWORD i = 0; i < claimed; ++i) objects[i]->Unclaim();
    return WAIT_TIMEOUT;
  }
  for (DWORD i = 0; i < count; ++i) objects[i]->Take(thread_id);
  return first_abandoned < count ? WAIT_ABANDONED_0 + first_abandoned : WAIT_OBJECT_0;
}

// Waits with SyncLock held (the waits let go of it meanwhile) until the
// objects complete the wait or the deadline passes.
DWORD WaitLocked(Waitable* const* objects, DWORD count, bool wait_all, DWORD timeout_ms, bool polling,
                 std::chrono::steady_clock::time_point deadline) KELO_REQUIRES(SyncLock()) {
  const DWORD thread_id = CurrentThreadId();
  for (;;) {
    DWORD result = TryComplete(objects, count, wait_all, thread_id);
    if (result != WAIT_TIMEOUT || timeout_ms == 0) return result;
    if (timeout_ms == INFINITE) {
      if (polling)
        SyncChanged().wait_for(SyncLock(), kPollInterval);
      else
        SyncChanged().wait(SyncLock());
      continue;
    }
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return WAIT_TIMEOUT;
    auto until = polling ? std::min(deadline, now + kPollInterval) : deadline;
    SyncChanged().wait_until(SyncLock(), until);
  }
}

}  // namespace

DWORD WaitForObjects(Waitable* const* objects, DWORD count, bool wait_all, DWORD timeout_ms) {
  bool polling = false;
  for (DWORD i = 0; i < count; ++i) polling = polling || objects[i]->NeedsPolling();

  // Time-outs run on the real monotonic clock: an injected test clock must
  // not stall or hurry the threads of the process.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  DWORD result;
  {
    kelo::MutexLock lock(SyncLock());
    result = WaitLocked(objects, count, wait_all, timeout_ms, polling, deadline);
  }
  if (result != WAIT_TIMEOUT) SyncChanged().notify_all();  // a taken mutex or semaphore may matter to others
  return result;
}

}  // namespace kelo::sys::detail

using namespace kelo::sys::detail;

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD timeout_ms) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<Ref<KernelObject>> refs;
  std::vector<Waitable*> objects;
  for (DWORD i = 0; i < count; ++i) {
    Ref<KernelObject> object = LookupHandle(handles[i]);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    if (wait_all) {
      for (const auto& seen : refs) {
        if (seen.get() == object.get()) {  // the same object twice cannot be taken at once
          SetLastError(ERROR_INVALID_PARAMETER);
          return WAIT_FAILED;
        }
      }
    }
    objects.push_back(static_cast<Waitable*>(object.get()));
    refs.push_back(std::move(object));
  }
  return WaitForObjects(objects.data(), count, wait_all != FALSE, timeout_ms);
}

DWORD WaitForSingleObject(HANDLE object, DWORD timeout_ms) {
  return WaitForMultipleObjects(1, &object, FALSE, timeout_ms);
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == INFINITE) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
  }
  if (milliseconds == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace kelo::sys {

WaitResult WaitOrStop(HANDLE object, HANDLE stop_event, DWORD timeout_ms) {
  DWORD result;
  if (stop_event == nullptr) {
    result = WaitForSingleObject(object, timeout_ms);
  } else {
    HANDLE handles[2] = {stop_event, object};
    result = WaitForMultipleObjects(2, handles, FALSE, timeout_ms);
    if (result == WAIT_OBJECT_0) return WaitResult::kStopped;
    if (result == WAIT_OBJECT_0 + 1) return WaitResult::kSignalled;
    if (result == WAIT_ABANDONED_0 + 1) return WaitResult::kAbandoned;
  }
  switch (result) {
    case WAIT_OBJECT_0: return WaitResult::kSignalled;
    case WAIT_ABANDONED_0: return WaitResult::kAbandoned;
    case WAIT_TIMEOUT: return WaitResult::kTimeout;
    default: return WaitResult::kFailed;
  }
}

bool SleepOrStop(HANDLE stop_event, DWORD milliseconds) {
  return WaitForSingleObject(stop_event, milliseconds) == WAIT_OBJECT_0;
}

}  // namespace kelo::sys
