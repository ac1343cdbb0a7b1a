// CPacedWorker: a worker thread that hands the items of its queue, in the
// order they arrived, to a delivery function (which posts them to the event
// loop), pausing before each item and between passes.
//
// A pass takes the items that were queued when it began; items queued
// during it wait for the next. BeginShutdown empties the queue and refuses
// what comes after; a pass that finds the queue emptied delivers nothing
// more. The delivery function runs on the worker's thread and must not block
// on the event loop.
//
// Thread safety: Push, BeginShutdown and Size from any thread; lock_ guards
// the queue and the shut-down flag.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "platform/corelib/system/thread_base.h"
#include "platform/base/mutex.h"
#include "platform/base/thread_annotations.h"
#include "platform/sys/events.h"
#include "platform/sys/waiting.h"

namespace kelo::controller {

struct PacedTimings {
  std::chrono::milliseconds before_each_item{0};
  std::chrono::milliseconds between_passes{300};
  // A push wakes the worker at once instead of at the next pass.
  bool wake_on_push = false;
};

// Link tasks 500 ms apart.
inline constexpr PacedTimings kReleaseTimings{std::chrono::milliseconds(500), std::chrono::milliseconds(300), false};
// Charge notices for the ERP 3 s apart.
inline constexpr PacedTimings kErpTimings{std::chrono::milliseconds(3000), std::chrono::milliseconds(800), false};

template <class Item>
class CPacedWorker : public kelo::corelib::CThreadBase {
 public:
  using Delivery = std::function<void(Item)>;

  CPacedWorker(PacedTimings timings, Delivery deliver) : timings_(timings), deliver_(std::move(deliver)) {}
  ~CPacedWorker() override { Stop(); }

  int GetEventCount() override { return 2; }
  int GetHandleCount() override { return 2; }

  // False (the item dropped) after BeginShutdown.
  bool Push(Item item) {
    {
      kelo::MutexLock lock(lock_);
      if (shutting_down_) return false;
      items_.push_back(std::move(item));
    }
    if (timings_.wake_on_push && GetEvents() != nullptr) SetEvent(GetEvent(1));
    return true;
  }

  void BeginShutdown() {
    kelo::MutexLock lock(lock_);
    shutting_down_ = true;
    items_.clear();
  }

  std::size_t Size() {
    kelo::MutexLock lock(lock_);
    return items_.size();
  }

 protected:
  void Run() override {
    for (;;) {
      HANDLE waits[2] = {GetEvent(0), GetEvent(1)};
      const DWORD woken = kelo::corelib::WaitForHandlesPumping(2, waits, Milliseconds(timings_.between_passes));
      if (woken == WAIT_OBJECT_0) return;
      ResetEvent(GetEvent(1));
      if (!RunPass()) return;
    }
  }

 private:
  static DWORD Milliseconds(std::chrono::milliseconds duration) { return static_cast<DWORD>(duration.count()); }

  // False when the stop event came during the pass.
  bool RunPass() {
    std::size_t count = Size();
    while (count-- > 0) {
      if (timings_.before_each_item.count() > 0 &&
          kelo::corelib::WaitForHandlePumping(GetEvent(0), Milliseconds(timings_.before_each_item)))
        return false;
      std::optional<Item> item = TakeFirst();
      if (!item) return true;
      deliver_(std::move(*item));
    }
    return true;
  }

  std::optional<Item> TakeFirst() {
    kelo::MutexLock lock(lock_);
    if (shutting_down_ || items_.empty()) return std::nullopt;
    Item item = std::move(items_.front());
    items_.pop_front();
    return item;
  }

  const PacedTimings timings_;
  const Delivery deliver_;
  kelo::Mutex lock_;
  std::deque<Item> items_ KELO_GUARDED_BY(lock_);
  bool shutting_down_ KELO_GUARDED_BY(lock_) = false;
};

}  // namespace kelo::controller
