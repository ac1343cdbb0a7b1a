// The link thread's jobs, in order, and the way back to the loop's handler.
// Its count of waiting jobs is a semaphore the thread can wait on together
// with the host's connection, so that the host's replies are heard while no
// job waits and nothing polls.
#pragma once

#include <chrono>
#include <deque>

#include "kits/companion/link/pramix_jobs.h"
#include "platform/base/mutex.h"

class wxEvtHandler;

namespace kelo::controller::link {

class CPramixQueue : public kelo::corelib::CManagedObject {
 public:
  // The owner hears the results; it must outlive every thread that posts.
  explicit CPramixQueue(wxEvtHandler* owner);
  ~CPramixQueue() override;

  // At the end, or at the front when `append` is false; false for no job
  // or when the semaphore cannot be raised.
  bool AddJob(PramixJobPtr job, bool append);

  struct Waited {
    PramixJobPtr job;
    // The other descriptor became readable.
    bool other_ready = false;
  };
  // The first job, once one waits, or what `other` (when not -1) has to
  // say, at most `bound` long.
  Waited WaitJob(std::chrono::milliseconds bound, int other = -1);

  // Thread-safe: the owner handles the job later on its own thread.
  bool PostToOwner(PramixJobPtr job);
  std::size_t WaitingCount();

 private:
  PramixJobPtr TakeFirst();

  wxEvtHandler* const owner_;
  // An eventfd in semaphore mode: one unit per entry.
  int available_ = -1;
  kelo::Mutex lock_;
  std::deque<PramixJobPtr> entries_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::controller::link
