/*
 * Runs a thread that queues one pulse event to the target, then waits until the pulse time is over
 * or Stop() sets the flag. The flag is shared under the lock, and Stop() returns only after the
 * join, so the target must outlive that call.
 */
#include "programs/releasedialog/core/anim_queue.h"

#include <memory>
#include <system_error>

namespace kelo::release {

wxDEFINE_EVENT(wxEVT_SCAN_PULSE, wxThreadEvent);

CAnimQueue::CAnimQueue(wxEvtHandler& target) : target_(target) {}

CAnimQueue::~CAnimQueue() { Stop(); }

bool CAnimQueue::Start() {
  if (thread_.joinable()) return true;
  {
    kelo::MutexLock hold(lock_);
    // A flag left set by an earlier Stop() would end the new thread before its first pulse.
    stop_ = false;
  }
  try {
    thread_ = std::thread(&CAnimQueue::Entry, this);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void CAnimQueue::Stop() {
  {
    kelo::MutexLock hold(lock_);
    stop_ = true;
  }
  stop_changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void CAnimQueue::Entry() {
  kelo::MutexLock hold(lock_);
  while (!stop_) {
    auto pulse = std::make_unique<wxThreadEvent>(wxEVT_SCAN_PULSE, kScanPulseId);
    pulse->SetInt(kScanPulseStep);
    // The queue owns the event it is handed and is safe from any thread.
    target_.QueueEvent(pulse.release());
    // The wait gives up the lock, which is the moment Stop() can set the flag; the predicate keeps
    // a spurious wake-up from sending a pulse early.
    stop_changed_.wait_for(lock_, kPulse, [this]() KELO_REQUIRES(lock_) { return stop_; });
  }
}

}  // namespace kelo::release
