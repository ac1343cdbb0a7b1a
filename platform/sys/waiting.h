// Waiting for kernel objects, and the stop-signal pattern every worker uses:
// no thread is ever killed, so each wait of a worker also waits for its stop
// event and the worker returns when that one is signalled.
#pragma once

#include "platform/base/winerror.h"
#include "platform/base/wintypes.h"
#include "platform/sys/kernel_object.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED = 0x80;
constexpr DWORD WAIT_ABANDONED_0 = WAIT_ABANDONED;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
// WAIT_TIMEOUT (258) comes with the error codes.

DWORD WaitForSingleObject(HANDLE object, DWORD timeout_ms);

// Wait-any answers WAIT_OBJECT_0 + i for the lowest index i that is
// signalled and takes only that object; wait-all takes all of them at once
// or none. An abandoned mutex answers WAIT_ABANDONED_0 + i.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD timeout_ms);

void Sleep(DWORD milliseconds);

namespace kelo::sys {

enum class WaitResult { kSignalled, kAbandoned, kStopped, kTimeout, kFailed };

// Waits for the object or the stop event, whichever comes first; the stop
// event wins when both are signalled. A null stop event waits for the object
// alone.
WaitResult WaitOrStop(HANDLE object, HANDLE stop_event, DWORD timeout_ms);

// Sleeps for the given time unless the stop event is signalled first; true
// when it was (the caller should return).
bool SleepOrStop(HANDLE stop_event, DWORD milliseconds);

}  // namespace kelo::sys
