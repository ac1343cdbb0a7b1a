// The base of every worker thread: it owns the thread's life (created
// suspended, started, woken and stopped through a table of events) and the
// waits that the owning thread uses while it waits for a worker.
//
// Entry 0 of the event table is the stop event; entries 1 and up wake the
// subclass's body. All events are unnamed, manual-reset and created
// non-signalled; a body resets the wake entry it has served itself.
//
// No thread is ever killed. A body that does not end within the stop
// time-out is reported on the standard error stream and waited for until it
// ends, so the object never goes away under a running body. A subclass whose
// body uses the subclass's own members calls Stop() in its own destructor:
// by the time the base destructor runs, those members are gone.
#pragma once

#include <memory>

#include "platform/base/mutex.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/sys/kernel_object.h"

namespace kelo::corelib {

class CThreadBase : public CManagedObject {
 public:
  static constexpr DWORD kDefaultStopTimeout = 30000;

  CThreadBase();
  ~CThreadBase() override;

  virtual bool IsRunning();
  // Length of the event table; also the number of handles a body waits on.
  virtual int GetEventCount() { return 1; }
  // Entries that are created, reset and closed; never more than
  // GetEventCount(). Subclasses add their wake events to both.
  virtual int GetHandleCount() { return 1; }
  virtual bool CreateEvents();
  virtual bool CloseEvents();

  // Priority: THREAD_PRIORITY_NORMAL or THREAD_PRIORITY_BELOW_NORMAL as a rule.
  bool Start(int priority);
  // Signals the stop event and waits for the body to end; always true.
  bool Stop();
  // Waits until the thread has ended; at once when there is none.
  bool WaitForExit();
  // For bodies that poll: the stop event is signalled.
  bool IsStopSignaled();

  HANDLE GetThreadHandle();
  // Closes the held handle and holds a duplicate of the given one.
  void SetThreadHandle(HANDLE thread);

  // The event table (null before the first CreateEvents) and one entry.
  HANDLE* GetEvents() { return events_.get(); }
  HANDLE GetEvent(int index) const;

  // How long Stop waits before it reports a body that does not end.
  void SetStopTimeout(DWORD milliseconds) { stop_timeout_ = milliseconds; }
  DWORD GetStopTimeout() const { return stop_timeout_; }

 protected:
  // The thread body: waits on the event table and returns once entry 0 is
  // signalled.
  virtual void Run() {}
  // First call on the new thread; Run follows only when it answers true.
  virtual bool InitThread() { return true; }
  // Last call on the thread, also when InitThread refused.
  virtual bool ExitThread() { return true; }
  // Called by Stop before it waits, to wake a body that waits elsewhere.
  virtual void OnStop() {}
  // Called by Start just before the thread is created.
  virtual void OnStart() {}

 private:
  static DWORD ThreadProcedure(LPVOID parameter);
  void ResetEvents();

  // lock_ guards thread_ alone.
  kelo::Mutex lock_;
  HANDLE thread_ KELO_GUARDED_BY(lock_) = nullptr;
  std::unique_ptr<HANDLE[]> events_;
  // The sizes the table was made with: closing must not ask the virtual
  // counts, which answer the base's values once a subclass is destroyed.
  int event_count_ = 0;
  DWORD stop_timeout_ = kDefaultStopTimeout;
};

// Waits on handles as the owner of a window message queue would. There are
// no window message queues on this platform; what the GUI thread services
// while it waits are the calls that workers hand it and wait for
// (platform/sys/served_calls.h), so that neither side can deadlock. On any
// other thread these wait like the plain waits; they keep the names and
// results callers were written for.

// Runs the calls that wait for this thread, when it serves any; always true.
bool PumpWaitingMessages();
// Index of the signalled handle, WAIT_TIMEOUT or WAIT_FAILED; INFINITE for
// no time-out.
DWORD WaitForHandlesPumping(DWORD count, const HANDLE* handles, DWORD timeout);
bool WaitForHandlePumping(HANDLE handle, DWORD timeout);
void SleepPumping(DWORD milliseconds);
// The stop protocol for one thread (stop event INVALID_HANDLE_VALUE or null
// when there is none): signal, wait up to the time-out, and when the thread
// still runs, report it and wait until it ends. Does not close the handle.
void StopThreadWait(HANDLE thread, HANDLE stopEvent, DWORD timeout);
HANDLE DuplicateHandleSameAccess(HANDLE handle);
bool IsMainThread();
CString CStringFromBuffer(LPCSTR text);

}  // namespace kelo::corelib
