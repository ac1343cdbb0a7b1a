#include "platform/sys/served_calls.h"

#include <deque>
#include <memory>

#include "platform/base/mutex.h"
#include "platform/sys/events.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"

namespace kelo::sys {

struct ServedCalls::Pending {
  enum class Stage { kQueued, kRunning, kDone, kDropped };
  Function call;
  Stage stage = Stage::kQueued;  // guarded by State::mutex
  UniqueHandle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

struct ServedCalls::State {
  mutable kelo::Mutex mutex;
  bool attached KELO_GUARDED_BY(mutex) = false;
  DWORD serving_thread KELO_GUARDED_BY(mutex) = 0;
  Function wake KELO_GUARDED_BY(mutex);
  std::deque<std::shared_ptr<Pending>> queue KELO_GUARDED_BY(mutex);
  UniqueHandle pending_event{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

ServedCalls& ServedCalls::Instance() {
  static kelo::NoDestructor<ServedCalls> calls;
  return *calls;
}

ServedCalls::ServedCalls() : state_(std::make_unique<State>()) {}

ServedCalls::~ServedCalls() = default;

void ServedCalls::Attach(Function wake) {
  kelo::MutexLock lock(state_->mutex);
  state_->attached = true;
  state_->serving_thread = GetCurrentThreadId();
  state_->wake = std::move(wake);
}

void ServedCalls::Detach() {
  std::deque<std::shared_ptr<Pending>> dropped;
  {
    kelo::MutexLock lock(state_->mutex);
    state_->attached = false;
    state_->serving_thread = 0;
    state_->wake = nullptr;
    dropped.swap(state_->queue);
    ResetEvent(state_->pending_event.Get());
    for (auto& pending : dropped) pending->stage = Pending::Stage::kDropped;
  }
  for (auto& pending : dropped) SetEvent(pending->done.Get());
}

bool ServedCalls::IsServingThread() const {
  kelo::MutexLock lock(state_->mutex);
  return state_->attached && state_->serving_thread == GetCurrentThreadId();
}

CallResult ServedCalls::Call(Function call, DWORD timeout_ms, HANDLE stop_event) {
  if (!call) return CallResult::kDone;
  if (timeout_ms == INFINITE && stop_event == nullptr) return CallResult::kRefused;
  auto pending = std::make_shared<Pending>();
  Function wake;
  bool on_serving_thread = false;
  {
    kelo::MutexLock lock(state_->mutex);
    if (!state_->attached) return CallResult::kRefused;
    on_serving_thread = state_->serving_thread == GetCurrentThreadId();
    if (!on_serving_thread) {
      if (!pending->done) return CallResult::kRefused;
      pending->call = std::move(call);
      state_->queue.push_back(pending);
      SetEvent(state_->pending_event.Get());
      wake = state_->wake;
    }
  }
  // The serving thread runs its own call at once, with no lock held.
  if (on_serving_thread) {
    call();
    return CallResult::kDone;
  }
  if (wake) wake();

  HANDLE handles[] = {pending->done.Get(), stop_event};
  const DWORD count = stop_event ? 2 : 1;
  const DWORD waited = WaitForMultipleObjects(count, handles, FALSE, timeout_ms);
  {
    kelo::MutexLock lock(state_->mutex);
    switch (pending->stage) {
      case Pending::Stage::kDone: return CallResult::kDone;
      case Pending::Stage::kDropped: return CallResult::kRefused;
      case Pending::Stage::kRunning: break;
      case Pending::Stage::kQueued: {
        std::erase(state_->queue, pending);
        if (state_->queue.empty()) ResetEvent(state_->pending_event.Get());
        pending->stage = Pending::Stage::kDropped;
        return waited == WAIT_OBJECT_0 + 1 ? CallResult::kStopped : CallResult::kTimeout;
      }
    }
  }
  // The call runs on the serving thread with what this caller lent it.
  WaitForSingleObject(pending->done.Get(), INFINITE);
  return CallResult::kDone;
}

int ServedCalls::Serve() {
  int served = 0;
  for (;;) {
    std::shared_ptr<Pending> next;
    {
      kelo::MutexLock lock(state_->mutex);
      if (!state_->attached || state_->serving_thread != GetCurrentThreadId() || state_->queue.empty()) break;
      next = std::move(state_->queue.front());
      state_->queue.pop_front();
      if (state_->queue.empty()) ResetEvent(state_->pending_event.Get());
      next->stage = Pending::Stage::kRunning;
    }
    try {
      next->call();
    } catch (...) {
      // A failing call must not take the serving thread's loop with it.
    }
    {
      kelo::MutexLock lock(state_->mutex);
      next->stage = Pending::Stage::kDone;
    }
    SetEvent(next->done.Get());
    ++served;
  }
  return served;
}

HANDLE ServedCalls::PendingEvent() const { return state_->pending_event.Get(); }

}  // namespace kelo::sys
