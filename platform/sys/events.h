// Events. A manual-reset event stays signalled until ResetEvent and releases
// every waiter; an auto-reset event releases exactly one waiter and resets
// itself. A name shares the event within this process only.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/sys/kernel_object.h"

// Opening an existing name answers the existing event (its state and reset
// kind unchanged) and sets ERROR_ALREADY_EXISTS; a name held by another kind
// of object answers null with ERROR_INVALID_HANDLE.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manual_reset, BOOL initial_state,
                    LPCWSTR name);
HANDLE OpenEventW(DWORD desired_access, BOOL inherit, LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
