// Locking as the annotations declare it: clang's analysis accepts this file.
#include "platform/base/mutex.h"

namespace {

class Counter {
 public:
  void Add() KELO_EXCLUDES(lock_) {
    kelo::MutexLock hold(lock_);
    AddLocked();
  }
  int Read() KELO_EXCLUDES(lock_) {
    kelo::MutexLock hold(lock_);
    return count_;
  }

 private:
  void AddLocked() KELO_REQUIRES(lock_) { ++count_; }

  kelo::Mutex lock_;
  int count_ KELO_GUARDED_BY(lock_) = 0;
};

}  // namespace

int main() {
  Counter counter;
  counter.Add();
  kelo::RecursiveMutex outer;
  kelo::RecursiveMutexLock hold(outer);
  return counter.Read() == 1 ? 0 : 1;
}
