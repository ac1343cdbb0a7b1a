// Critical sections: recursive locks within the process.
#pragma once

#include <memory>

#include "platform/base/mutex.h"
#include "platform/base/wintypes.h"

struct CRITICAL_SECTION {
  // Null before InitializeCriticalSection and after DeleteCriticalSection. Entering, trying and
  // leaving dereference it without a check, so they are valid only between those two calls.
  std::unique_ptr<kelo::RecursiveMutex> lock;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section) KELO_ACQUIRE(*section->lock);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) KELO_TRY_ACQUIRE(TRUE, *section->lock);
void LeaveCriticalSection(LPCRITICAL_SECTION section) KELO_RELEASE(*section->lock);
