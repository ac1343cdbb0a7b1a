#include "platform/corelib/system/process_launcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "platform/base/mutex.h"

extern char** environ;

namespace kelo::corelib {

CProcessLauncher& CProcessLauncher::GetInstance() {
  static kelo::NoDestructor<CProcessLauncher> launcher;
  return *launcher;
}

pid_t CProcessLauncher::Spawn(const std::string& program, const std::vector<std::string>& arguments) {
  if (program.empty()) return -1;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The program blocks its termination signals to take them on a thread of
  // its own; what it starts gets them back.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return spawned == 0 ? pid : -1;
}

pid_t CProcessLauncher::StartCompanion(const std::string& program, const std::vector<std::string>& arguments) {
  kelo::MutexLock lock(lock_);
  const pid_t pid = Spawn(program, arguments);
  if (pid > 0) companions_.push_back(pid);
  return pid;
}

int CProcessLauncher::Run(const std::string& program, const std::vector<std::string>& arguments) {
  const pid_t pid = Spawn(program, arguments);
  if (pid <= 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int CProcessLauncher::RunWithTimeout(const std::string& program, const std::vector<std::string>& arguments,
                                     std::chrono::milliseconds bound) {
  const pid_t pid = Spawn(program, arguments);
  if (pid <= 0) return -1;
  const auto end = std::chrono::steady_clock::now() + bound;
  int status = 0;
  for (;;) {
    const pid_t reaped = waitpid(pid, &status, WNOHANG);
    if (reaped == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (reaped < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGTERM);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return kTimedOut;
}

std::vector<pid_t> CProcessLauncher::RunningCompanions() {
  kelo::MutexLock lock(lock_);
  return RunningLocked();
}

std::vector<pid_t> CProcessLauncher::RunningLocked() {
  std::vector<pid_t> running;
  for (pid_t pid : companions_) {
    int status = 0;
    // Zero: it still runs. An ended companion is reaped and forgotten.
    if (waitpid(pid, &status, WNOHANG) == 0) running.push_back(pid);
  }
  companions_ = running;
  return running;
}

int CProcessLauncher::EndCompanions() {
  // Under the lock nothing reaps a companion, so its id cannot be reused
  // before the signal is sent.
  kelo::MutexLock lock(lock_);
  int asked = 0;
  for (pid_t pid : RunningLocked())
    if (kill(pid, SIGTERM) == 0) ++asked;
  return asked;
}

}  // namespace kelo::corelib
