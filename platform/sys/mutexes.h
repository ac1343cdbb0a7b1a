// Mutexes and semaphores. Unnamed ones live in this process; named ones are
// shared with every process of the user (lock files in the runtime folder),
// and a named mutex whose owner dies is freed by the kernel and reported to
// its next owner as abandoned (WAIT_ABANDONED).
//
// Creating a name that some process already holds answers that object and
// sets ERROR_ALREADY_EXISTS; the single-instance check relies on it.
#pragma once

#include "platform/base/winerror.h"
#include "platform/base/wintypes.h"
#include "platform/sys/kernel_object.h"

using LPLONG = LONG*;


HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initial_owner, LPCWSTR name);
HANDLE OpenMutexW(DWORD desired_access, BOOL inherit, LPCWSTR name);
// Fails with ERROR_NOT_OWNER unless the calling thread owns the mutex.
BOOL ReleaseMutex(HANDLE mutex);

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES attributes, LONG initial_count, LONG maximum_count,
                        LPCWSTR name);
HANDLE OpenSemaphoreW(DWORD desired_access, BOOL inherit, LPCWSTR name);
// Fails with ERROR_TOO_MANY_POSTS, changing nothing, when the count would
// pass its maximum.
BOOL ReleaseSemaphore(HANDLE semaphore, LONG release_count, LPLONG previous_count);
