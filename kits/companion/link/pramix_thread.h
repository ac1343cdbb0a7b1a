// The link thread: the one thread that calls the XML host. It takes the
// loop's jobs in order, hears the host's replies between them, checks the
// connection once an idle minute and makes it anew when it was lost, and
// posts every result to the queue's owner.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "kits/companion/link/pramix_queue.h"
#include "kits/companion/link/pramix_server.h"
#include "platform/corelib/system/thread_base.h"

namespace kelo::controller::link {

class CPramixThread : public kelo::corelib::CThreadBase {
 public:
  static constexpr std::chrono::milliseconds kIdleCheck{60000};

  explicit CPramixThread(std::string socket_path, std::chrono::milliseconds idle_check = kIdleCheck,
                         std::chrono::milliseconds call_bound = CPramixServer::kCallBound);
  ~CPramixThread() override;

  // False when it runs already.
  bool Start(kelo::corelib::CManagedObjectPtr<CPramixQueue> queue);
  bool AddJob(PramixJobPtr job, bool append);
  // StopThread ahead of every waiting job, then the end of the body.
  bool StopLink();
  // Host events without a text, over every connection the thread made.
  std::uint32_t IgnoredEvents() const { return ignored_events_.load(); }

 protected:
  void Run() override;
  void OnStop() override;

 private:
  bool PostResult(PramixJobCode code, HRESULT value);
  // False for the stop.
  bool ProcessJob(const CPramixJob& job);
  void OnIdle();
  void CountIgnoredEvents();

  const std::string socket_path_;
  const std::chrono::milliseconds idle_check_;
  const std::chrono::milliseconds call_bound_;
  kelo::corelib::CManagedObjectPtr<CPramixQueue> queue_;
  // The link thread's alone.
  kelo::corelib::CManagedObjectPtr<CPramixServer> server_;
  // The counts of the connections dropped before the current one.
  std::uint32_t ignored_before_ = 0;
  std::atomic<std::uint32_t> ignored_events_{0};
};

}  // namespace kelo::controller::link
