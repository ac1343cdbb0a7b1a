// The calling thread's last error code, as the Win32 functions of the layer
// report it. Every layer that answers in Win32 style sets it here.
#pragma once

#include "platform/base/winerror.h"
#include "platform/base/wintypes.h"

DWORD GetLastError();
void SetLastError(DWORD error);
