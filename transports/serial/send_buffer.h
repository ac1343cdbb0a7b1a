// CSendBuffer: the bytes the parser asked to send, queued until the worker
// writes them. Bounded: a line that never takes the data must not let the
// queue grow without end.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/base/mutex.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::serial {

class CSendBuffer : public kelo::corelib::CManagedObject {
 public:
  static constexpr std::size_t kMaxEntries = 1024;

  // Takes the bytes; false when the queue is full.
  bool Push(std::string bytes);
  // Moves the oldest entry out; false when there is none.
  bool Pop(std::string* bytes);
  void Clear();
  std::size_t GetCount();

 private:
  // lock_ guards entries_.
  kelo::Mutex lock_;
  std::deque<std::string> entries_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::serial
