// A first-in first-out queue of texts, each for one addressee: the orders
// on their way to the order thread, and the answers on their way back.
// Any thread may add and take; the wake-up is called after the lock is
// let go, so that it may take the lock again.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/mutex.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::automation {

// Names the host object an order came from; the hub hands these out and
// never reuses one, so an answer for a host that is gone finds nobody.
using HostId = std::uint64_t;

struct QueuedText {
  HostId host = 0;
  std::string text;
};

class OrderQueue : public kelo::corelib::CManagedObject {
 public:
  // Called, outside the lock, after each Add.
  void SetWake(std::function<void()> wake);
  // False for host 0, which names nobody.
  bool Add(HostId host, std::string text);
  std::optional<QueuedText> Pop();

 private:
  kelo::Mutex lock_;
  std::deque<QueuedText> entries_ KELO_GUARDED_BY(lock_);
  std::function<void()> wake_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::automation
