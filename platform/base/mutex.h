// The locks of the system: std::mutex and std::recursive_mutex as
// capabilities that clang's thread-safety analysis can follow, and the
// scoped lock that holds one for a block.
//
//   kelo::Mutex lock_;
//   int count_ KELO_GUARDED_BY(lock_);
//   void Add() { kelo::MutexLock hold(lock_); ++count_; }
//
// The analysis knows no re-entry: a recursive mutex taken again by a callee
// is fine at run time, but one function body never takes it twice.
#pragma once

#include <mutex>

#include "platform/base/thread_annotations.h"

namespace kelo {

// std::mutex or std::recursive_mutex as a capability.
template <class Native>
class KELO_CAPABILITY("mutex") BasicMutex {
 public:
  BasicMutex() = default;
  BasicMutex(const BasicMutex&) = delete;
  BasicMutex& operator=(const BasicMutex&) = delete;

  void lock() KELO_ACQUIRE() { mutex_.lock(); }
  void unlock() KELO_RELEASE() { mutex_.unlock(); }
  bool try_lock() KELO_TRY_ACQUIRE(true) { return mutex_.try_lock(); }

 private:
  Native mutex_;
};

using Mutex = BasicMutex<std::mutex>;
using RecursiveMutex = BasicMutex<std::recursive_mutex>;

// Holds a Mutex or RecursiveMutex from construction to the end of the block.
template <class M>
class KELO_SCOPED_CAPABILITY ScopedLock {
 public:
  explicit ScopedLock(M& mutex) KELO_ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ~ScopedLock() KELO_RELEASE() { mutex_.unlock(); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

 private:
  M& mutex_;
};

using MutexLock = ScopedLock<Mutex>;
using RecursiveMutexLock = ScopedLock<RecursiveMutex>;

}  // namespace kelo
