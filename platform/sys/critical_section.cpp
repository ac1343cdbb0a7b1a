/*
 * Each call goes straight to the recursive mutex that InitializeCriticalSection allocates, so that
 * call must come first and DeleteCriticalSection, which frees the mutex, last.
 */
#include "platform/sys/critical_section.h"

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  section->lock = std::make_unique<kelo::RecursiveMutex>();
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  section->lock.reset();
}

void EnterCriticalSection(LPCRITICAL_SECTION section) { section->lock->lock(); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  return section->lock->try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) { section->lock->unlock(); }
