/*
 * Runs a body on a thread of its own and controls it through an array of events, of which event 0
 * is the stop signal. Start makes the events, ends any earlier run, and creates the new thread
 * suspended so that handle and events are ready before the body runs. Stop passes the thread and
 * event 0 to a wait with a time limit and then drops the handle. m_lock guards only the stored
 * thread handle.
 */
#include "corelib/system/thread_base.h"

#include <new>

#include "corelib/system/exception_engine.h"
#include "platform/sys/events.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"

namespace {

// Unused slots hold INVALID_HANDLE_VALUE, while a failed CreateEventW gives null; neither may be
// waited on or closed.
bool HoldsEvent(HANDLE entry) { return entry != nullptr && entry != INVALID_HANDLE_VALUE; }

}  // namespace

CThreadBase::CThreadBase() = default;

CThreadBase::~CThreadBase() {
  // The thread has to be stopped before the events go, since stopping it relies on event 0.
  Stop();
  CloseEvents();
  SetThreadHandle(nullptr);
}

bool CThreadBase::IsRunning() {
  HANDLE thread = GetThreadHandle();
  DWORD exitCode = 0;
  // STILL_ACTIVE is an ordinary exit code, but ThreadProcedure returns 0, so a finished body is
  // not mistaken for a running one.
  return thread != nullptr && GetExitCodeThread(thread, &exitCode) && exitCode == STILL_ACTIVE;
}

HANDLE CThreadBase::GetEvent(int index) const {
  return (m_events != nullptr && index >= 0 && index < m_eventCount) ? m_events[index]
                                                                     : INVALID_HANDLE_VALUE;
}

bool CThreadBase::CreateEvents() {
  if (m_events == nullptr) {
    int count = GetEventCount();
    // A thread without events is a valid setup, not a failure.
    if (count <= 0) return true;
    m_events = new (std::nothrow) HANDLE[count];
    if (m_events == nullptr) return false;
    for (int i = 0; i < count; ++i) m_events[i] = INVALID_HANDLE_VALUE;
    m_eventCount = count;
  }
  // GetHandleCount may be lower than the array size; the slots beyond it get no event here.
  int handles = GetHandleCount() < m_eventCount ? GetHandleCount() : m_eventCount;
  for (int i = 0; i < handles; ++i) {
    if (HoldsEvent(m_events[i])) continue;  // a restart reuses its events
    // Manual reset, so a signal stays visible to every wait until ResetEvents clears it.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (event == nullptr) return false;
    m_events[i] = event;
  }
  return true;
}

bool CThreadBase::CloseEvents() {
  for (int i = 0; i < m_eventCount; ++i) {
    if (HoldsEvent(m_events[i])) CloseHandle(m_events[i]);
  }
  delete[] m_events;
  m_events = nullptr;
  m_eventCount = 0;
  return true;
}

void CThreadBase::ResetEvents() {
  for (int i = 0; i < m_eventCount; ++i) {
    if (HoldsEvent(m_events[i])) ResetEvent(m_events[i]);
  }
}

bool CThreadBase::Start(int priority) {
  if (!CreateEvents()) return false;
  Stop();
  OnStart();
  HANDLE thread = CreateThread(nullptr, 0, &CThreadBase::ThreadProcedure, this, CREATE_SUSPENDED,
                               nullptr);
  if (thread == nullptr) return false;
  SetThreadPriority(thread, priority);
  SetThreadHandle(thread);
  // SetThreadHandle stored a duplicate, so this handle is no longer needed; closing it does not
  // end the thread.
  CloseHandle(thread);
  // Between creation and resumption, so that a fresh body never sees the
  // stop or wake signal of an earlier run.
  ResetEvents();
  ResumeThread(GetThreadHandle());
  return true;
}

bool CThreadBase::Stop() {
  HANDLE stopEvent = GetEvent(0);
  OnStop();
  StopThreadWait(GetThreadHandle(), stopEvent, m_stopTimeout);
  SetThreadHandle(nullptr);
  return true;
}

bool CThreadBase::WaitForExit() {
  for (;;) {
    HANDLE thread = GetThreadHandle();
    if (thread == nullptr) return true;
    // Waits in steps of 100 ms and rereads the handle each time, so a Stop that clears it also
    // ends this loop.
    DWORD result = WaitForHandlesPumping(1, &thread, 100);
    if (result != WAIT_TIMEOUT) return true;
  }
}

bool CThreadBase::IsStopSignaled() {
  HANDLE stopEvent = GetEvent(0);
  return HoldsEvent(stopEvent) && WaitForHandlePumping(stopEvent, 0);
}

HANDLE CThreadBase::GetThreadHandle() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_thread;
}

void CThreadBase::SetThreadHandle(HANDLE thread) {
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_thread != nullptr) CloseHandle(m_thread);
  m_thread = DuplicateHandleSameAccess(thread);
}

DWORD CThreadBase::ThreadProcedure(LPVOID parameter) {
  auto* self = static_cast<CThreadBase*>(parameter);
  try {
    CManagedObjectPtr<CExceptionEngine> crashHandler(new CExceptionEngine(true));
    // ExitThread follows even when InitThread answers false, so it must cope with an incomplete
    // setup. If InitThread throws, the outer handler takes over and ExitThread is skipped.
    if (self->InitThread()) {
      try {
        self->Run();
      } catch (...) {
        // A failed body still leaves what InitThread entered.
      }
    }
    self->ExitThread();
  } catch (...) {
  }
  // Every end of a body is a normal end of its thread.
  return 0;
}
