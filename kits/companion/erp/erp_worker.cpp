/*
 * A thread loop that sleeps until its stop or job event is set, then drains a locked queue,
 * running each job outside the lock on the one session, which ExitThread closes.
 */
#include "kits/companion/erp/erp_worker.h"

#include <utility>

#include "platform/sys/events.h"
#include "platform/sys/waiting.h"

namespace kelo::controller::erp {

CErpWorker::CErpWorker(int timeout_seconds, ErpLog log) : session_(timeout_seconds, std::move(log)) {}

// The body uses the session, which goes before the base's destructor runs.
CErpWorker::~CErpWorker() { Stop(); }

bool CErpWorker::Push(Job job) {
  {
    kelo::MutexLock lock(lock_);
    if (shutting_down_) return false;
    jobs_.push_back(std::move(job));
  }
  if (GetEvents() != nullptr) SetEvent(GetEvent(1));
  return true;
}

void CErpWorker::BeginShutdown() {
  kelo::MutexLock lock(lock_);
  shutting_down_ = true;
  jobs_.clear();
}

std::optional<CErpWorker::Job> CErpWorker::TakeFirst() {
  kelo::MutexLock lock(lock_);
  if (shutting_down_ || jobs_.empty()) return std::nullopt;
  Job job = std::move(jobs_.front());
  jobs_.pop_front();
  return job;
}

void CErpWorker::Run() {
  for (;;) {
    HANDLE waits[2] = {GetEvent(0), GetEvent(1)};
    // The lowest signaled index is returned, so a stop wins over waiting jobs.
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) return;
    // Reset before draining: a job pushed meanwhile sets the event again, which at worst costs one
    // wake to an empty queue.
    ResetEvent(GetEvent(1));
    for (std::optional<Job> job = TakeFirst(); job; job = TakeFirst()) {
      (*job)(session_);
      if (IsStopSignaled()) return;
    }
  }
}

bool CErpWorker::ExitThread() {
  session_.Close();
  return true;
}

}  // namespace kelo::controller::erp
