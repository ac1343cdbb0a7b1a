/*
 * Runs the loop that owns the server object and makes its calls, so a slow host holds up this
 * thread and not the controller's. Jobs come in through the shared queue, and results go back
 * through it to the owner. Each turn waits for a job, for the host's descriptor or for the idle
 * time, and only a wait that brought neither of the first two checks the connection.
 */
#include "kits/companion/link/pramix_thread.h"

#include <utility>

#include "platform/sys/threads.h"

namespace kelo::controller::link {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::CThreadBase;
using kelo::corelib::MakeManaged;

// With the default bound of 10000 ms the stop waits up to 20000 ms.
CPramixThread::CPramixThread(std::string socket_path, std::chrono::milliseconds idle_check,
                             std::chrono::milliseconds call_bound)
    : socket_path_(std::move(socket_path)), idle_check_(idle_check), call_bound_(call_bound) {
  // A body ends within one call's bound once it is asked to.
  SetStopTimeout(static_cast<DWORD>(call_bound_.count() * 2));
}

// Stops here, while the members the body uses still exist.
CPramixThread::~CPramixThread() { StopLink(); }

// Also false for a null queue. The queue is replaced only while no body runs that could be reading
// it.
bool CPramixThread::Start(CManagedObjectPtr<CPramixQueue> queue) {
  if (IsRunning() || !queue) return false;
  queue_ = std::move(queue);
  return CThreadBase::Start(THREAD_PRIORITY_NORMAL);
}

bool CPramixThread::AddJob(PramixJobPtr job, bool append) { return queue_ && queue_->AddJob(std::move(job), append); }

bool CPramixThread::StopLink() { return Stop(); }

// Also called as the thread starts, when there is nothing to stop.
void CPramixThread::OnStop() {
  // The job wakes a waiting body at once, which could otherwise sleep for the whole idle time.
  if (queue_ && IsRunning()) queue_->AddJob(MakeManaged<CPramixJob>(PramixJobCode::kStopThread, kJobValueBlank), false);
}

bool CPramixThread::PostResult(PramixJobCode code, HRESULT value) {
  return queue_ && queue_->PostToOwner(MakeManaged<CPramixJob>(code, value));
}

void CPramixThread::Run() {
  PostResult(PramixJobCode::kThreadStarted, S_OK);
  while (!IsStopSignaled()) {
    // Asked anew each turn, since a call may have dropped or remade the connection.
    const int replies = server_ ? server_->ReplyDescriptor() : -1;
    CPramixQueue::Waited waited = queue_->WaitJob(idle_check_, replies);
    if (waited.other_ready && server_) server_->ServeReplies();
    // Replies arrive inside a call too, not only between jobs.
    const bool go_on = !waited.job || ProcessJob(*waited.job);
    CountIgnoredEvents();
    if (!go_on) break;
    if (!waited.job && !waited.other_ready) OnIdle();
  }
  // The server's end disconnects.
  CountIgnoredEvents();
  // Released on this thread and before the end is posted, so the owner hears of the end after the
  // disconnect.
  server_ = nullptr;
  PostResult(PramixJobCode::kThreadEnded, S_OK);
}

// A server whose first Connect failed is tried again here too; after a kDisconnect job there is
// none, and nothing reconnects.
void CPramixThread::OnIdle() {
  if (server_ && !server_->IsAlive()) server_->Connect(queue_);
}

// Sets the sum instead of adding to it, so repeated calls count nothing twice.
void CPramixThread::CountIgnoredEvents() {
  if (server_) ignored_events_ = ignored_before_ + server_->IgnoredEvents();
}

bool CPramixThread::ProcessJob(const CPramixJob& job) {
  switch (job.GetCode()) {
    case PramixJobCode::kStopThread: return false;
    case PramixJobCode::kConnect:
      // A second connect job is dropped without a result.
      if (server_) break;
      server_ = MakeManaged<CPramixServer>(socket_path_, call_bound_);
      PostResult(PramixJobCode::kConnect, server_->Connect(queue_));
      break;
    case PramixJobCode::kDisconnect:
      if (!server_) break;
      PostResult(PramixJobCode::kDisconnect, server_->Disconnect());
      // Counted after Disconnect, whose release call may still hear events, and before the server
      // and its count go: 3 earlier and 2 now carry over as 5.
      CountIgnoredEvents();
      ignored_before_ = ignored_events_.load();
      server_ = nullptr;
      break;
    case PramixJobCode::kRequest:
      PostResult(PramixJobCode::kRequest, server_ ? server_->Request(job) : kNoConnection);
      break;
    default: break;
  }
  return true;
}

}  // namespace kelo::controller::link
