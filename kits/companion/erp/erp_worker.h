// CErpWorker: the thread that runs every ERP job, one after the other in
// the order they came, on its one session, so that no ODBC call ever
// blocks the event loop. A job hands its results on itself (the controller
// posts them to its loop); the session's lines go to the log function on
// this thread.
//
// Thread safety: Push and BeginShutdown from any thread; lock_ guards the
// queue and the shut-down flag.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "kits/companion/erp/erp_session.h"
#include "platform/corelib/system/thread_base.h"
#include "platform/base/mutex.h"
#include "platform/base/thread_annotations.h"

namespace kelo::controller::erp {

class CErpWorker : public kelo::corelib::CThreadBase {
 public:
  using Job = std::function<void(ErpSession& session)>;

  CErpWorker(int timeout_seconds, ErpLog log);
  ~CErpWorker() override;

  int GetEventCount() override { return 2; }
  int GetHandleCount() override { return 2; }

  // False (the job dropped) after BeginShutdown.
  bool Push(Job job);
  // Drops the waiting jobs and refuses later ones; a running job ends within
  // the session's time-out.
  void BeginShutdown();

 protected:
  void Run() override;
  bool ExitThread() override;

 private:
  std::optional<Job> TakeFirst();

  ErpSession session_;
  kelo::Mutex lock_;
  std::deque<Job> jobs_ KELO_GUARDED_BY(lock_);
  bool shutting_down_ KELO_GUARDED_BY(lock_) = false;
};

}  // namespace kelo::controller::erp
