#include "platform/corelib/system/thread_base.h"

#include <memory>

#include "platform/corelib/system/exception_engine.h"
#include "platform/base/make_unique_nothrow.h"
#include "platform/sys/events.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"

namespace kelo::corelib {

namespace {

bool HoldsEvent(HANDLE entry) { return entry != nullptr && entry != INVALID_HANDLE_VALUE; }

}  // namespace

CThreadBase::CThreadBase() = default;

CThreadBase::~CThreadBase() {
  Stop();
  CloseEvents();
  SetThreadHandle(nullptr);
}

bool CThreadBase::IsRunning() {
  HANDLE thread = GetThreadHandle();
  DWORD exitCode = 0;
  return thread != nullptr && GetExitCodeThread(thread, &exitCode) && exitCode == STILL_ACTIVE;
}

HANDLE CThreadBase::GetEvent(int index) const {
  return (events_ != nullptr && index >= 0 && index < event_count_) ? events_[index]
                                                                     : INVALID_HANDLE_VALUE;
}

bool CThreadBase::CreateEvents() {
  if (events_ == nullptr) {
    int count = GetEventCount();
    if (count <= 0) return true;
    events_ = kelo::MakeUniqueArrayNoThrow<HANDLE>(count);
    if (events_ == nullptr) return false;
    for (int i = 0; i < count; ++i) events_[i] = INVALID_HANDLE_VALUE;
    event_count_ = count;
  }
  int handles = GetHandleCount() < event_count_ ? GetHandleCount() : event_count_;
  for (int i = 0; i < handles; ++i) {
    if (HoldsEvent(events_[i])) continue;  // a restart reuses its events
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (event == nullptr) return false;
    events_[i] = event;
  }
  return true;
}

bool CThreadBase::CloseEvents() {
  for (int i = 0; i < event_count_; ++i) {
    if (HoldsEvent(events_[i])) CloseHandle(events_[i]);
  }
  events_.reset();
  event_count_ = 0;
  return true;
}

void CThreadBase::ResetEvents() {
  for (int i = 0; i < event_count_; ++i) {
    if (HoldsEvent(events_[i])) ResetEvent(events_[i]);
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
  StopThreadWait(GetThreadHandle(), stopEvent, stop_timeout_);
  SetThreadHandle(nullptr);
  return true;
}

bool CThreadBase::WaitForExit() {
  for (;;) {
    HANDLE thread = GetThreadHandle();
    if (thread == nullptr) return true;
    DWORD result = WaitForHandlesPumping(1, &thread, 100);
    if (result != WAIT_TIMEOUT) return true;
  }
}

bool CThreadBase::IsStopSignaled() {
  HANDLE stopEvent = GetEvent(0);
  return HoldsEvent(stopEvent) && WaitForHandlePumping(stopEvent, 0);
}

HANDLE CThreadBase::GetThreadHandle() {
  kelo::MutexLock hold(lock_);
  return thread_;
}

void CThreadBase::SetThreadHandle(HANDLE thread) {
  kelo::MutexLock hold(lock_);
  if (thread_ != nullptr) CloseHandle(thread_);
  thread_ = DuplicateHandleSameAccess(thread);
}

DWORD CThreadBase::ThreadProcedure(LPVOID parameter) {
  auto* self = static_cast<CThreadBase*>(parameter);
  try {
    CManagedObjectPtr<CExceptionEngine> crashHandler = MakeManaged<CExceptionEngine>(true);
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

}  // namespace kelo::corelib
