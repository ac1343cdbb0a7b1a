// CAnimQueue: the pulse that keeps the release window's busy gauge moving
// while scan mode is on, from a thread of its own so that it runs on while
// the window waits for a scanner. It only queues events to its target.
//
// The target owns it: going, the target stops it and waits for the thread,
// so no pulse is queued to a handler that is gone.
#pragma once

#include <wx/event.h>

#include <chrono>
#include <condition_variable>
#include <thread>

#include "platform/base/mutex.h"

namespace kelo::release {

inline constexpr int kScanPulseId = 6008;
inline constexpr int kScanPulseStep = 10;

wxDECLARE_EVENT(wxEVT_SCAN_PULSE, wxThreadEvent);

class CAnimQueue {
 public:
  static constexpr std::chrono::milliseconds kPulse{100};

  explicit CAnimQueue(wxEvtHandler& target);
  // Stops and joins the thread.
  ~CAnimQueue();
  CAnimQueue(const CAnimQueue&) = delete;
  CAnimQueue& operator=(const CAnimQueue&) = delete;

  // False when the thread could not be started.
  bool Start();
  // Returns once the thread has ended, within one pulse.
  void Stop();
  bool running() const { return thread_.joinable(); }

 private:
  void Entry();

  wxEvtHandler& target_;
  kelo::Mutex lock_;
  std::condition_variable_any stop_changed_;
  bool stop_ KELO_GUARDED_BY(lock_) = false;
  std::thread thread_;
};

}  // namespace kelo::release
