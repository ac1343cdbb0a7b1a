// Calls that other threads hand to one serving thread (the GUI thread) and
// wait for: the cross-thread "send" of a window message.
//
// The serving thread runs the queued calls whenever it serves: from its
// event loop (woken through the wake function it attached) and from every
// wait it makes for another thread (the pumping waits of the thread base,
// which include PendingEvent). So a worker waiting in Call while the serving
// thread waits for that worker to stop cannot deadlock: the serving thread
// runs the call inside its own wait.
//
// Every wait of a caller is bounded by its time-out and its stop event. A
// call that has not started when the caller stops waiting is dropped and
// never runs; one that has started is waited for until it returns, since it
// may use what the caller lent it.
//
// Thread safety: every member may be called from any thread; one lock
// guards the queue, the serving thread's id and the wake function, and is
// never held while a call or the wake function runs.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/no_destructor.h"
#include "platform/base/wintypes.h"
#include "platform/sys/kernel_object.h"

namespace kelo::sys {

enum class CallResult {
  kDone,     // the call ran
  kTimeout,  // the time-out passed before it started; it will not run
  kStopped,  // the stop event came before it started; it will not run
  kRefused,  // no thread serves (none attached, or detached meanwhile)
};

class ServedCalls {
 public:
  using Function = std::function<void()>;

  // The process's queue; never destroyed.
  static ServedCalls& Instance();

  // The calling thread serves from now on. `wake` (may be empty) is called
  // from the calling thread of Call, without the lock, whenever a call is
  // queued, so that an idle serving thread comes round to Serve.
  void Attach(Function wake);
  // No thread serves any more: queued calls are dropped, their callers
  // answered kRefused, and later calls refused.
  void Detach();
  bool IsServingThread() const;

  // Runs `call` on the serving thread and waits for it as described above;
  // on the serving thread itself it runs at once. stop_event may be null;
  // timeout_ms may be INFINITE only together with a stop event.
  CallResult Call(Function call, DWORD timeout_ms, HANDLE stop_event);

  // On the serving thread: runs every queued call, oldest first; answers
  // how many ran. Elsewhere it runs nothing.
  int Serve();

  // A manual-reset event that is signalled while calls are queued, for the
  // waits of the serving thread.
  HANDLE PendingEvent() const;

 private:
  struct Pending;
  struct State;

  friend class kelo::NoDestructor<ServedCalls>;
  ServedCalls();
  ~ServedCalls();

  std::unique_ptr<State> state_;
};

}  // namespace kelo::sys
