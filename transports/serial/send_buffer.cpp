#include "transports/serial/send_buffer.h"

#include <utility>

namespace kelo::serial {

bool CSendBuffer::Push(std::string bytes) {
  kelo::MutexLock hold(lock_);
  if (entries_.size() >= kMaxEntries) return false;
  entries_.push_back(std::move(bytes));
  return true;
}

bool CSendBuffer::Pop(std::string* bytes) {
  kelo::MutexLock hold(lock_);
  if (entries_.empty()) return false;
  *bytes = std::move(entries_.front());
  entries_.pop_front();
  return true;
}

void CSendBuffer::Clear() {
  kelo::MutexLock hold(lock_);
  entries_.clear();
}

std::size_t CSendBuffer::GetCount() {
  kelo::MutexLock hold(lock_);
  return entries_.size();
}

}  // namespace kelo::serial
