// A guarded member read without its lock: clang's analysis rejects this file.
#include "platform/base/mutex.h"

namespace {

class Counter {
 public:
  int Read() { return count_; }

 private:
  kelo::Mutex lock_;
  int count_ KELO_GUARDED_BY(lock_) = 0;
};

}  // namespace

int main() {
  Counter counter;
  return counter.Read();
}
