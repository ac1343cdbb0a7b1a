// CTerminationSignal: SIGTERM, SIGINT and SIGHUP end the program the way
// its exit command does, on the GUI thread, instead of killing it midway
// through a record.
//
// The signals must be blocked in every thread, so BlockSignals runs in
// main() before any thread exists; a thread of this object then takes them
// from a signal descriptor and hands the handler to the GUI thread. The
// handler runs once per signal; the object stops its thread when it goes.
#pragma once

#include <functional>
#include <thread>

namespace kelo::frame {

class CTerminationSignal {
 public:
  // Blocks the signals for the calling thread and every thread it starts.
  static void BlockSignals();

  // `on_signal` runs on the GUI thread for each signal that arrives.
  explicit CTerminationSignal(std::function<void()> on_signal);
  ~CTerminationSignal();
  CTerminationSignal(const CTerminationSignal&) = delete;
  CTerminationSignal& operator=(const CTerminationSignal&) = delete;

  // False when the signals could not be watched.
  bool IsWatching() const { return signal_fd_ >= 0; }

 private:
  void Watch();

  std::function<void()> on_signal_;
  int signal_fd_ = -1;
  int stop_fd_ = -1;
  std::thread watcher_;
};

}  // namespace kelo::frame
