#include "kits/companion/link/pramix_queue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

namespace kelo::controller::link {

wxDEFINE_EVENT(EVT_PRAMIX_JOB, wxThreadEvent);

CPramixQueue::CPramixQueue(wxEvtHandler* owner)
    : owner_(owner), available_(::eventfd(0, EFD_SEMAPHORE | EFD_NONBLOCK | EFD_CLOEXEC)) {}

CPramixQueue::~CPramixQueue() {
  if (available_ >= 0) ::close(available_);
}

bool CPramixQueue::AddJob(PramixJobPtr job, bool append) {
  if (!job || available_ < 0) return false;
  kelo::MutexLock hold(lock_);
  if (append) entries_.push_back(std::move(job));
  else entries_.push_front(std::move(job));
  const std::uint64_t one = 1;
  return ::write(available_, &one, sizeof one) == sizeof one;
}

CPramixQueue::Waited CPramixQueue::WaitJob(std::chrono::milliseconds bound, int other) {
  pollfd watched[2] = {{available_, POLLIN, 0}, {other, POLLIN, 0}};
  const nfds_t count = other >= 0 ? 2 : 1;
  int ready = 0;
  do {
    ready = ::poll(watched, count, static_cast<int>(bound.count()));
  } while (ready < 0 && errno == EINTR);
  Waited waited;
  if (ready <= 0) return waited;
  if (watched[0].revents & POLLIN) {
    std::uint64_t unit = 0;
    if (::read(available_, &unit, sizeof unit) == sizeof unit) waited.job = TakeFirst();
  }
  waited.other_ready = count == 2 && watched[1].revents != 0;
  return waited;
}

PramixJobPtr CPramixQueue::TakeFirst() {
  kelo::MutexLock hold(lock_);
  if (entries_.empty()) return nullptr;
  PramixJobPtr job = std::move(entries_.front());
  entries_.pop_front();
  return job;
}

bool CPramixQueue::PostToOwner(PramixJobPtr job) {
  if (!job || !owner_) return false;
  wxThreadEvent event(EVT_PRAMIX_JOB);
  event.SetPayload(job);
  // The toolkit queues a copy of its own.
  owner_->AddPendingEvent(event);
  return true;
}

std::size_t CPramixQueue::WaitingCount() {
  kelo::MutexLock hold(lock_);
  return entries_.size();
}

}  // namespace kelo::controller::link
