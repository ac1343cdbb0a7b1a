// CRazuExecute: the base of the backup feature's jobs (backup to a folder,
// backup to a disc, restore). A job is a worker that sleeps until it is
// triggered, then runs a fixed sequence of steps, each answering an
// HRESULT:
//
//   A: PrepareTarget, CollectFiles        - gather what a target takes
//   B: PrepareTarget, Transfer, Verify,   - fill one target; repeated while
//      [Cleanup], CheckRemaining            the steps succeed, and from
//                                           PrepareTarget when a target is full
//   C: back to A while the steps succeed
//
// A run ends on a failure, on cancel, on stop, or on kDone (negative, so it
// ends the loops, but a success to the user). kTargetFull from a step of B
// asks PrepareTarget for another medium.
//
// The user interface reads what the job publishes (status, current item,
// percent, messages, state, result) from its own thread; every such field
// is guarded by lock_. Waits are on events, never by polling: the idle
// event tells a waiting caller that a run is over, and the cancel event
// ends a step's wait for a medium at once.
#pragma once

#include <ctime>
#include <deque>

#include "platform/atl/cstring.h"
#include "platform/base/hresult.h"
#include "platform/base/mutex.h"
#include "platform/base/winerror.h"
#include "platform/sys/kernel_object.h"
#include "platform/corelib/system/thread_base.h"

namespace kelo::backup {

// Result codes every job gives the same meaning.
inline constexpr HRESULT kCancelled = HRESULT_FROM_WIN32(ERROR_CANCELLED);
inline constexpr HRESULT kTargetFull = STG_E_INSUFFICIENTMEMORY;
// Nothing remains to be processed (the system's "empty" error).
inline constexpr HRESULT kDone = HRESULT_FROM_WIN32(4306);

// The progress of one step as a percentage; callers set a total above 0.
class CRazuPercent {
 public:
  virtual ~CRazuPercent() = default;
  void Init(unsigned total) {
    total_ = total;
    current_ = 0;
  }
  void Set(unsigned current) { current_ = current; }
  USHORT Compute() const;

 private:
  unsigned total_ = 0;
  unsigned current_ = 0;
};

class CRazuExecute : public kelo::corelib::CThreadBase {
 public:
  enum State { kInitialising = 1, kWaiting = 2, kRunning = 3 };
  // Options bit: remove what was backed up once it is verified.
  static constexpr int kOptionCleanup = 1;
  // The longest current item shown whole.
  static constexpr int kItemWidth = 60;

  CRazuExecute();
  ~CRazuExecute() override;

  // Entry 0 stops the job, entry 1 starts one run.
  int GetEventCount() override { return 2; }
  int GetHandleCount() override { return 2; }

  // False before the events exist (the job was never started).
  virtual bool Trigger();
  // Waits until no run is pending or running: true when idle within the
  // time-out (also when the job has ended).
  bool WaitUntilIdle(DWORD timeout);

  void SetTimeRange(std::time_t from, std::time_t to);
  std::time_t GetFrom();
  std::time_t GetTo();
  // A path of the file system (UTF-8), as every path a job takes.
  void SetSourceFolder(LPCSTR folder);
  CString GetSourceFolder();
  void SetOptions(int options);
  int GetOptions();
  int GetState();
  void SetDiscAvailable(bool available);
  bool IsDiscAvailable();
  HRESULT GetResult();

  bool IsCancelled();
  // Raising the flag queues "Canceling..." once and wakes a waiting step.
  virtual void SetCancel(bool cancel);
  virtual CString GetStatusText();
  // The oldest queued message, taken from the queue; empty when none is left.
  virtual CString PopMessage();
  virtual CString GetCurrentItem();
  virtual USHORT GetPercent();

  void SetStatusText(LPCSTR text);
  // shorten: an item longer than kItemWidth keeps its ends around "...".
  void SetCurrentItem(LPCSTR item, bool shorten);
  void SetPercent(USHORT percent);
  void PushMessage(LPCSTR message);
  void ClearProgress();

 protected:
  void Run() override;
  // COM on the worker as a single-threaded apartment, for the disc's objects.
  bool InitThread() override;
  bool ExitThread() override;

  // The steps; each answers 0 to go on (see the sequence above).
  virtual HRESULT Initialize() { return S_OK; }
  // Once per trigger; its result is not looked at.
  virtual HRESULT BeginJob() { return S_OK; }
  virtual HRESULT PrepareTarget() { return S_OK; }
  virtual HRESULT CollectFiles() { return S_OK; }
  virtual HRESULT Transfer() { return S_OK; }
  virtual HRESULT Verify() { return S_OK; }
  virtual HRESULT Cleanup() { return S_OK; }
  virtual HRESULT CheckRemaining() { return S_OK; }
  // Not called by the sequence; the disc job gives its medium back with it.
  virtual HRESULT ReleaseTarget() { return S_OK; }
  virtual HRESULT Shutdown() { return S_OK; }
  // After each run, however it ended.
  virtual void EndJob() {}

  // A step's pause before it looks at a medium again: false when the job
  // was cancelled or stopped meanwhile, true when the time has passed.
  bool WaitBeforeRetry(DWORD milliseconds);
  // Signalled while the cancel flag is raised.
  HANDLE GetCancelEvent() const { return cancel_event_.Get(); }

 private:
  void SetState(int state);
  void SetResult(HRESULT result);
  // Runs a step, keeps its result and clears the progress; answers it.
  template <class Step>
  HRESULT RunStep(Step step);
  // Whether a loop of the sequence goes round again after this result.
  bool GoesOn(HRESULT result, bool target_full_repeats);
  void RunSequence();

  kelo::sys::UniqueHandle idle_;
  kelo::sys::UniqueHandle cancel_event_;
  kelo::Mutex lock_;
  CString status_text_ KELO_GUARDED_BY(lock_);
  CString current_item_ KELO_GUARDED_BY(lock_);
  std::deque<CString> messages_ KELO_GUARDED_BY(lock_);
  USHORT percent_ KELO_GUARDED_BY(lock_) = 0;
  std::time_t from_ KELO_GUARDED_BY(lock_) = 0;
  std::time_t to_ KELO_GUARDED_BY(lock_) = 0;
  CString source_folder_ KELO_GUARDED_BY(lock_);
  int options_ KELO_GUARDED_BY(lock_) = 0;
  int state_ KELO_GUARDED_BY(lock_) = kInitialising;
  bool disc_available_ KELO_GUARDED_BY(lock_) = false;
  HRESULT result_ KELO_GUARDED_BY(lock_) = S_OK;
  bool cancel_ KELO_GUARDED_BY(lock_) = false;
  // A trigger the worker has not taken yet: the job is not idle.
  bool trigger_pending_ KELO_GUARDED_BY(lock_) = false;
  // Touched on the worker alone.
  bool com_initialised_ = false;
};

}  // namespace kelo::backup
