/*
 * Runs a backup job on a worker thread that sleeps until Trigger wakes it, then takes it through
 * preparing, collecting, transferring, verifying and optional cleanup. Callers set the options
 * beforehand and poll progress, messages and the result; these shared fields are guarded by lock_.
 * The end of a run is signalled through idle_, which trigger_pending_ holds back while another run
 * is already asked for. Cancelling sets both a flag, looked at between rounds, and an event that
 * cuts retry waits short.
 */
#include "frame/backup/jobs/backup_job.h"

#include <utility>

#include "platform/com/task_memory.h"
#include "platform/sys/events.h"
#include "platform/sys/waiting.h"

namespace kelo::backup {

using kelo::corelib::WaitForHandlesPumping;

namespace {

constexpr int kTrigger = 1;
constexpr char kCancelling[] = "Canceling...";

// The thread base answers INVALID_HANDLE_VALUE for an entry it has not made.
bool IsEvent(HANDLE event) { return event != nullptr && event != INVALID_HANDLE_VALUE; }

}  // namespace

USHORT CRazuPercent::Compute() const {
  if (current_ > total_) return 100;
  // Widened before the multiplication so that large byte counts times 100 do not overflow. The
  // division rounds down: 2 of 3 gives 66.
  return static_cast<USHORT>(static_cast<unsigned long long>(current_) * 100 / total_);
}

CRazuExecute::CRazuExecute()
    : idle_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), cancel_event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CRazuExecute::~CRazuExecute() { Stop(); }

// Asks for one run. Triggers that arrive during a run merge into a single further run, because the
// event merely stays set. Fails without touching idle_ when the thread has not made its events
// yet.
bool CRazuExecute::Trigger() {
  HANDLE trigger = GetEvent(kTrigger);
  if (!IsEvent(trigger)) return false;
  kelo::MutexLock hold(lock_);
  if (SetEvent(trigger) == FALSE) return false;
  // Reset under the lock that the worker holds when it goes idle, so that
  // a waiter never sees the end of the run before this one.
  trigger_pending_ = true;
  ResetEvent(idle_.Get());
  return true;
}

bool CRazuExecute::WaitUntilIdle(DWORD timeout) {
  return WaitForSingleObject(idle_.Get(), timeout) == WAIT_OBJECT_0;
}

void CRazuExecute::SetTimeRange(std::time_t from, std::time_t to) {
  kelo::MutexLock hold(lock_);
  from_ = from;
  to_ = to;
}

std::time_t CRazuExecute::GetFrom() {
  kelo::MutexLock hold(lock_);
  return from_;
}

std::time_t CRazuExecute::GetTo() {
  kelo::MutexLock hold(lock_);
  return to_;
}

void CRazuExecute::SetSourceFolder(LPCSTR folder) {
  kelo::MutexLock hold(lock_);
  source_folder_ = folder == nullptr ? "" : folder;
}

CString CRazuExecute::GetSourceFolder() {
  kelo::MutexLock hold(lock_);
  return source_folder_;
}

void CRazuExecute::SetOptions(int options) {
  kelo::MutexLock hold(lock_);
  options_ = options;
}

int CRazuExecute::GetOptions() {
  kelo::MutexLock hold(lock_);
  return options_;
}

int CRazuExecute::GetState() {
  kelo::MutexLock hold(lock_);
  return state_;
}

void CRazuExecute::SetDiscAvailable(bool available) {
  kelo::MutexLock hold(lock_);
  disc_available_ = available;
}

bool CRazuExecute::IsDiscAvailable() {
  kelo::MutexLock hold(lock_);
  return disc_available_;
}

HRESULT CRazuExecute::GetResult() {
  kelo::MutexLock hold(lock_);
  return result_;
}

bool CRazuExecute::IsCancelled() {
  kelo::MutexLock hold(lock_);
  return cancel_;
}

void CRazuExecute::SetCancel(bool cancel) {
  kelo::MutexLock hold(lock_);
  // Queued only on the change to cancelled, so repeated calls do not repeat the message.
  if (cancel && !cancel_) messages_.emplace_back(kCancelling);
  cancel_ = cancel;
  if (cancel)
    SetEvent(cancel_event_.Get());
  else
    ResetEvent(cancel_event_.Get());
}

CString CRazuExecute::GetStatusText() {
  kelo::MutexLock hold(lock_);
  return status_text_;
}

CString CRazuExecute::PopMessage() {
  kelo::MutexLock hold(lock_);
  if (messages_.empty()) return CString();
  CString oldest = std::move(messages_.front());
  messages_.pop_front();
  return oldest;
}

CString CRazuExecute::GetCurrentItem() {
  kelo::MutexLock hold(lock_);
  return current_item_;
}

USHORT CRazuExecute::GetPercent() {
  kelo::MutexLock hold(lock_);
  return percent_;
}

void CRazuExecute::SetStatusText(LPCSTR text) {
  kelo::MutexLock hold(lock_);
  status_text_ = text == nullptr ? "" : text;
}

void CRazuExecute::SetCurrentItem(LPCSTR item, bool shorten) {
  CString shown = item == nullptr ? "" : item;
  const int length = shown.GetLength();
  if (shorten && length > kItemWidth) {
    // Both ends say most about a path: its root and its file name.
    const int cut = (length - (kItemWidth - 4)) / 2;
    const int half = length / 2;
    shown = shown.Left(half - cut) + "..." + shown.Mid(half + cut);
  }
  kelo::MutexLock hold(lock_);
  current_item_ = shown;
}

void CRazuExecute::SetPercent(USHORT percent) {
  kelo::MutexLock hold(lock_);
  percent_ = percent;
}

void CRazuExecute::PushMessage(LPCSTR message) {
  if (message == nullptr) return;
  kelo::MutexLock hold(lock_);
  messages_.emplace_back(message);
}

void CRazuExecute::ClearProgress() {
  kelo::MutexLock hold(lock_);
  status_text_.Empty();
  current_item_.Empty();
  percent_ = 0;
}

// True means the whole time passed and the retry may go ahead. A cancel or event 0, which also
// ends the loop in Run, gives false at once.
bool CRazuExecute::WaitBeforeRetry(DWORD milliseconds) {
  if (IsCancelled()) return false;
  const HANDLE wakes[2] = {GetEvent(0), cancel_event_.Get()};
  if (!IsEvent(wakes[0])) return WaitForSingleObject(wakes[1], milliseconds) == WAIT_TIMEOUT;
  return WaitForMultipleObjects(2, wakes, FALSE, milliseconds) == WAIT_TIMEOUT;
}

bool CRazuExecute::InitThread() {
  // S_FALSE (already initialised) is fine too; each success needs its
  // CoUninitialize, which ExitThread gives.
  com_initialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  return true;
}

bool CRazuExecute::ExitThread() {
  if (com_initialised_) CoUninitialize();
  com_initialised_ = false;
  return true;
}

void CRazuExecute::SetState(int state) {
  kelo::MutexLock hold(lock_);
  state_ = state;
  // With a trigger pending the worker is about to run again, so waiters in WaitUntilIdle must stay
  // blocked.
  if (state == kWaiting && !trigger_pending_) SetEvent(idle_.Get());
  if (state == kRunning) {
    trigger_pending_ = false;
    // Taken back under the same lock as the flag; a Trigger that comes later sets both again and
    // gets its own run.
    ResetEvent(GetEvent(kTrigger));
  }
}

void CRazuExecute::SetResult(HRESULT result) {
  kelo::MutexLock hold(lock_);
  result_ = result;
}

template <class Step>
HRESULT CRazuExecute::RunStep(Step step) {
  const HRESULT result = (this->*step)();
  SetResult(result);
  // Keeps one step's text and percentage from showing during the next.
  ClearProgress();
  return result;
}

bool CRazuExecute::GoesOn(HRESULT result, bool target_full_repeats) {
  if (IsCancelled() || IsStopSignaled()) return false;
  return SUCCEEDED(result) || (target_full_repeats && result == kTargetFull);
}

void CRazuExecute::RunSequence() {
  HRESULT result = S_OK;
  do {
    result = RunStep(&CRazuExecute::PrepareTarget);
    if (SUCCEEDED(result)) result = RunStep(&CRazuExecute::CollectFiles);
    // In a do loop, continue jumps to the condition, where the failed result ends the sequence.
    if (FAILED(result)) continue;
    do {
      result = RunStep(&CRazuExecute::PrepareTarget);
      if (SUCCEEDED(result)) result = RunStep(&CRazuExecute::Transfer);
      if (SUCCEEDED(result)) result = RunStep(&CRazuExecute::Verify);
      if (SUCCEEDED(result) && (GetOptions() & kOptionCleanup) != 0) result = RunStep(&CRazuExecute::Cleanup);
      if (SUCCEEDED(result)) result = RunStep(&CRazuExecute::CheckRemaining);
    } while (GoesOn(result, true));
  } while (GoesOn(result, false));
}

void CRazuExecute::Run() {
  SetState(kInitialising);
  SetResult(Initialize());
  for (;;) {
    SetState(kWaiting);
    // The thread is a single-threaded COM apartment, so it has to pump messages while it waits.
    if (WaitForHandlesPumping(GetEventCount(), GetEvents(), INFINITE) != WAIT_OBJECT_0 + kTrigger) break;
    SetState(kRunning);
    (void)BeginJob();
    RunSequence();
    EndJob();
  }
  (void)Shutdown();
  // Set even if a trigger is still pending, as no run will follow and waiters would otherwise
  // hang.
  SetEvent(idle_.Get());
}

}  // namespace kelo::backup
