// The calling thread's last error code, as the Win32 functions of the layer
// report it. Every layer that answers in Win32 style sets it here.
#pragma once

#include "base/winerror.h"
#include "base/wintypes.h"

DWORD GetLastError();
void SetLastError(DWORD error);
