#include "platform/sys/threads.h"

#include <pthread.h>
#include <unistd.h>

#include <climits>

#include "platform/base/winerror.h"
#include "platform/sys/last_error.h"
#include "platform/sys/object_core.h"

namespace kelo::sys::detail {
namespace {

class Thread final : public Waitable {
 public:
  // A thread the layer starts has its routine; one it did not start is
  // known by its id from the first.
  Thread(LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD suspend_count, DWORD id = 0)
      : Waitable(ObjectKind::kThread), start_(start), parameter_(parameter), id_(id),
        suspend_count_(suspend_count) {}

  Claim TryClaim(DWORD) override KELO_REQUIRES(SyncLock()) { return done_ ? Claim::kYes : Claim::kNo; }
  void Take(DWORD) override KELO_REQUIRES(SyncLock()) {}

  const LPTHREAD_START_ROUTINE start_;
  const LPVOID parameter_;
  DWORD id_ KELO_GUARDED_BY(SyncLock());
  DWORD suspend_count_ KELO_GUARDED_BY(SyncLock());
  bool done_ KELO_GUARDED_BY(SyncLock()) = false;
  DWORD exit_code_ KELO_GUARDED_BY(SyncLock()) = STILL_ACTIVE;
  int priority_ KELO_GUARDED_BY(SyncLock()) = THREAD_PRIORITY_NORMAL;
};

void Finish(Thread* thread, DWORD exit_code) {
  DWORD id;
  {
    kelo::MutexLock lock(SyncLock());
    if (thread->done_) return;
    thread->done_ = true;
    thread->exit_code_ = exit_code;
    id = thread->id_;
  }
  AbandonMutexesOwnedBy(id);
  SyncChanged().notify_all();
}

// The calling thread's own object. For a thread the layer did not start it
// is made on first use and ends with the thread.
struct SelfHolder {
  Ref<Thread> thread;
  ~SelfHolder() {
    if (thread) Finish(thread.get(), 0);
  }
};
thread_local SelfHolder t_self;
thread_local DWORD t_id = 0;

void* Trampoline(void* arg) {
  auto* thread = static_cast<Thread*>(arg);  // adopts the running thread's reference
  t_self.thread = Ref<Thread>::Adopt(thread);
  {
    kelo::MutexLock lock(SyncLock());
    thread->id_ = CurrentThreadId();
    SyncChanged().notify_all();
    while (thread->suspend_count_ != 0) SyncChanged().wait(SyncLock());
  }
  DWORD exit_code;
  try {
    exit_code = thread->start_(thread->parameter_);
  } catch (...) {
    exit_code = kThreadExceptionExitCode;
  }
  Finish(thread, exit_code);
  return nullptr;
}

}  // namespace

DWORD CurrentThreadId() {
  if (t_id == 0) t_id = static_cast<DWORD>(gettid());
  return t_id;
}

Ref<KernelObject> CurrentThreadObject() {
  if (!t_self.thread) {
    t_self.thread = MakeKernelObject<Thread>(nullptr, nullptr, 0, CurrentThreadId());
  }
  return Ref<KernelObject>::Share(t_self.thread.get());
}

}  // namespace kelo::sys::detail

using namespace kelo::sys::detail;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stack_size, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creation_flags, LPDWORD thread_id) {
  if (start == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Ref<Thread> thread = MakeKernelObject<Thread>(start, parameter, (creation_flags & CREATE_SUSPENDED) ? 1 : 0);
  thread->AddRef();  // the running thread's reference

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  if (stack_size != 0) {
    SIZE_T minimum = static_cast<SIZE_T>(PTHREAD_STACK_MIN);
    SIZE_T size = stack_size < minimum ? minimum : stack_size;
    pthread_attr_setstacksize(&attr, size);
  }
  pthread_t native;
  int error = pthread_create(&native, &attr, Trampoline, thread.get());
  pthread_attr_destroy(&attr);
  if (error != 0) {
    thread->Release();  // the running thread's, which never ran; the handle's goes with `thread`
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  DWORD id;
  {
    // The id is known once the thread has begun, before it runs its routine.
    kelo::MutexLock lock(SyncLock());
    while (thread->id_ == 0) SyncChanged().wait(SyncLock());
    id = thread->id_;
  }
  if (thread_id) *thread_id = id;
  return InsertHandle(thread.Detach());
}

DWORD ResumeThread(HANDLE h) {
  Ref<Thread> thread = LookupAs<Thread>(h, ObjectKind::kThread);
  if (!thread) return static_cast<DWORD>(-1);
  DWORD previous;
  {
    kelo::MutexLock lock(SyncLock());
    previous = thread->suspend_count_;
    if (previous > 0) --thread->suspend_count_;
  }
  if (previous == 1) SyncChanged().notify_all();
  return previous;
}

BOOL GetExitCodeThread(HANDLE h, LPDWORD exit_code) {
  Ref<Thread> thread = LookupAs<Thread>(h, ObjectKind::kThread);
  if (!thread || exit_code == nullptr) {
    if (thread) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  kelo::MutexLock lock(SyncLock());
  *exit_code = thread->exit_code_;
  return TRUE;
}

DWORD GetCurrentThreadId() { return CurrentThreadId(); }

DWORD GetThreadId(HANDLE h) {
  Ref<Thread> thread = LookupAs<Thread>(h, ObjectKind::kThread);
  if (!thread) return 0;
  kelo::MutexLock lock(SyncLock());
  return thread->id_;
}

BOOL TerminateThread(HANDLE, DWORD) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

BOOL SetThreadPriority(HANDLE h, int priority) {
  Ref<Thread> thread = LookupAs<Thread>(h, ObjectKind::kThread);
  if (!thread) return FALSE;
  if (priority < THREAD_PRIORITY_IDLE || priority > THREAD_PRIORITY_TIME_CRITICAL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  kelo::MutexLock lock(SyncLock());
  thread->priority_ = priority;
  return TRUE;
}

int GetThreadPriority(HANDLE h) {
  Ref<Thread> thread = LookupAs<Thread>(h, ObjectKind::kThread);
  if (!thread) return THREAD_PRIORITY_ERROR_RETURN;
  kelo::MutexLock lock(SyncLock());
  return thread->priority_;
}
