/*
 * Blocked signals stay pending until the watcher thread reads them from one descriptor; a second
 * descriptor wakes that thread when the object goes. Either both descriptors and the thread exist,
 * or both descriptors are -1 and there is no thread, which the destructor recognises by
 * joinable().
 */
#include "programs/kelo/window/termination_signal.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "platform/ui/gui_thread.h"

namespace kelo::frame {
namespace {

// Blocking and watching share this set: a signal that is watched but not blocked would still take
// its default action.
sigset_t TerminationSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGHUP);
  return signals;
}

}  // namespace

void CTerminationSignal::BlockSignals() {
  const sigset_t signals = TerminationSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

CTerminationSignal::CTerminationSignal(std::function<void()> on_signal) : on_signal_(std::move(on_signal)) {
  const sigset_t signals = TerminationSignals();
  // Non-blocking, so that the reading loop in Watch ends once no signal is pending instead of
  // hanging there.
  signal_fd_ = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  stop_fd_ = eventfd(0, EFD_CLOEXEC);
  if (signal_fd_ < 0 || stop_fd_ < 0) {
    if (signal_fd_ >= 0) close(signal_fd_);
    if (stop_fd_ >= 0) close(stop_fd_);
    signal_fd_ = stop_fd_ = -1;
    return;
  }
  watcher_ = std::thread([this] { Watch(); });
}

CTerminationSignal::~CTerminationSignal() {
  if (!watcher_.joinable()) return;
  const uint64_t one = 1;
  // The watcher polls both descriptors, so the write ends its wait.
  while (write(stop_fd_, &one, sizeof one) < 0 && errno == EINTR) {
  }
  // Joined before the descriptors close, as the thread may still be using them.
  watcher_.join();
  close(signal_fd_);
  close(stop_fd_);
}

void CTerminationSignal::Watch() {
  pollfd waits[2] = {{signal_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
  for (;;) {
    if (poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The stop is looked at first, so a signal that arrives together with it is not posted.
    if (waits[1].revents != 0) return;
    signalfd_siginfo info;
    while (read(signal_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
      kelo::ui::GuiThread::Post(on_signal_);
  }
}

}  // namespace kelo::frame
