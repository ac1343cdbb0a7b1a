// Threads. A thread may be created suspended and started by ResumeThread;
// its handle is signalled when it has ended and then reports its exit code.
//
// No thread is ever killed: TerminateThread always fails. A worker learns of
// a stop request through its stop event (see sys/waiting.h) and returns; one
// that does not stop in time is logged by its owner and left to finish.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/sys/kernel_object.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);
using LPDWORD = DWORD*;

constexpr DWORD CREATE_SUSPENDED = 0x4;
constexpr DWORD STILL_ACTIVE = 259;

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// The exit code of a thread whose routine let an exception escape.
constexpr DWORD kThreadExceptionExitCode = 574;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stack_size,
                    LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD creation_flags,
                    LPDWORD thread_id);
// Answers the previous suspend count; (DWORD)-1 on failure. Only a thread
// created suspended that has not yet run can be resumed.
DWORD ResumeThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exit_code);
DWORD GetCurrentThreadId();
DWORD GetThreadId(HANDLE thread);
// Always FALSE with ERROR_NOT_SUPPORTED.
BOOL TerminateThread(HANDLE thread, DWORD exit_code);

// The priority is kept and reported back; the scheduler is not asked, since
// a lowered Linux thread priority could not be raised again without
// privileges.
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
