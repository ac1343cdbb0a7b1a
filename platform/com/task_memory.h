// Task memory, which crosses module boundaries (texts handed out by the
// platform are freed by their callers), and the per-thread start of COM.
#pragma once

#include "platform/base/hresult.h"
#include "platform/com/export.h"

KELO_COM_API void* CoTaskMemAlloc(SIZE_T cb);
KELO_COM_API void* CoTaskMemRealloc(void* pv, SIZE_T cb);
KELO_COM_API void CoTaskMemFree(void* pv);

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD COINIT_DISABLE_OLE1DDE = 0x4;
constexpr DWORD COINIT_SPEED_OVER_MEMORY = 0x8;

// There are no apartments: every model is accepted. The first call on a
// thread answers S_OK, further ones S_FALSE; each needs its CoUninitialize.
KELO_COM_API HRESULT CoInitialize(void* pvReserved);
KELO_COM_API HRESULT CoInitializeEx(void* pvReserved, DWORD dwCoInit);
KELO_COM_API void CoUninitialize();
