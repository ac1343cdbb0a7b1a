// CProcessLauncher: starts other programs without a shell (the arguments go
// to the program as they are) and remembers the companion programs it
// started, so that the program can later ask exactly those to end.
//
// The launcher keeps each companion's process id until the process has
// ended and been reaped here, so an id it answers can never belong to
// another process. Thread safe.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/base/no_destructor.h"

namespace kelo::corelib {

class CProcessLauncher {
 public:
  static CProcessLauncher& GetInstance();

  // Starts the program (a path, or a name looked up in PATH) with the
  // arguments; its process id, or -1 when it could not be started.
  pid_t StartCompanion(const std::string& program, const std::vector<std::string>& arguments);
  // Runs a helper program to its end; its exit code, or -1 when it could not
  // be started or did not end normally.
  static int Run(const std::string& program, const std::vector<std::string>& arguments);
  // What RunWithTimeout answers for a program still running at the bound.
  static constexpr int kTimedOut = -2;
  // As Run, but a program that has not ended within the bound is asked to
  // end (SIGTERM to the id started here), reaped, and kTimedOut answered.
  static int RunWithTimeout(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds bound);

  // Starts the program without remembering it; its process id, or -1. The
  // caller waits for it (waitpid), as Run does; a program that is to run on
  // by itself is a companion.
  static pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments);

  // The companions that still run.
  std::vector<pid_t> RunningCompanions();
  // Asks every running companion to end (SIGTERM); waits for none. The
  // number asked.
  int EndCompanions();

 private:
  friend class kelo::NoDestructor<CProcessLauncher>;
  CProcessLauncher() = default;
  std::vector<pid_t> RunningLocked() KELO_REQUIRES(lock_);

  kelo::Mutex lock_;
  std::vector<pid_t> companions_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::corelib
