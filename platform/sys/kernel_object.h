// Handles to kernel objects (events, threads, mutexes, semaphores).
//
// A HANDLE is an opaque value naming one slot of the process's handle table;
// each slot holds one reference to its object, so an object lives until its
// last handle is closed (and, for a thread, until it has ended). A closed or
// made-up handle answers ERROR_INVALID_HANDLE instead of touching memory.
#pragma once

#include <utility>

#include "platform/base/wintypes.h"

using LPHANDLE = HANDLE*;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(-1);

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

constexpr DWORD DUPLICATE_CLOSE_SOURCE = 0x1;
constexpr DWORD DUPLICATE_SAME_ACCESS = 0x2;

constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD EVENT_MODIFY_STATE = 0x0002;
constexpr DWORD EVENT_ALL_ACCESS = 0x1F0003;
constexpr DWORD MUTEX_ALL_ACCESS = 0x1F0001;
constexpr DWORD SEMAPHORE_MODIFY_STATE = 0x0002;
constexpr DWORD SEMAPHORE_ALL_ACCESS = 0x1F0003;

BOOL CloseHandle(HANDLE object);

// Within this process only: the source and target process must both be the
// current process. The pseudo handle of the current thread duplicates to a
// real handle of the calling thread.
BOOL DuplicateHandle(HANDLE source_process, HANDLE source, HANDLE target_process, LPHANDLE target,
                     DWORD desired_access, BOOL inherit, DWORD options);

// Pseudo handles: valid in every call that takes a process or thread handle,
// never closed.
HANDLE GetCurrentProcess();
HANDLE GetCurrentThread();

namespace kelo::sys {

// Owns one handle and closes it when it goes out of scope. Empty is null;
// INVALID_HANDLE_VALUE is treated as empty as well.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE h) : handle_(h) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  HANDLE Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Release() { return std::exchange(handle_, nullptr); }
  void Reset(HANDLE h = nullptr) {
    HANDLE old = std::exchange(handle_, h);
    if (old != nullptr && old != INVALID_HANDLE_VALUE) CloseHandle(old);
  }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace kelo::sys
