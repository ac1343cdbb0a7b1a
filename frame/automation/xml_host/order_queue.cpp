/*
 * Add moves texts in at the back and Pop moves them out at the front, under one lock.
 */
#include "frame/automation/xml_host/order_queue.h"

#include <utility>

namespace kelo::automation {

void OrderQueue::SetWake(std::function<void()> wake) {
  kelo::MutexLock hold(lock_);
  wake_ = std::move(wake);
}

bool OrderQueue::Add(HostId host, std::string text) {
  if (host == 0) return false;
  std::function<void()> wake;
  {
    kelo::MutexLock hold(lock_);
    entries_.push_back(QueuedText{host, std::move(text)});
    // A copy, because SetWake may replace wake_ once the lock is released.
    wake = wake_;
  }
  if (wake) wake();
  return true;
}

std::optional<QueuedText> OrderQueue::Pop() {
  kelo::MutexLock hold(lock_);
  // Pop does not wait for a text to arrive.
  if (entries_.empty()) return std::nullopt;
  QueuedText first = std::move(entries_.front());
  entries_.pop_front();
  return first;
}

}  // namespace kelo::automation
