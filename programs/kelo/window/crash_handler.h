// CCrashHandler: the program's crash handler. While one is installed, a
// crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes a report into a
// folder, "Crash-<UTC date>-<UTC time>-<pid>" with the folder's extension,
// holding the signal, the fault address, the process and thread, the time
// and the call stack; then the signal takes its default course (the
// process ends as it would have, a core dump included where one is made).
//
// The report is written from the signal handler with async-signal-safe
// calls only: the folder, file extension and heading are copied into
// fixed buffers when the handler is installed, and nothing is allocated,
// locked or shown (no dialog) when the signal arrives. The first crashing
// thread writes the report; a second one meanwhile ends the process.
//
// One handler per process (the signal dispositions are the process's):
// a second Install fails while one is installed. GUI thread at start-up
// and at the end.
#pragma once

#include <string>

namespace kelo::frame {

class CCrashHandler {
 public:
  // Installs the handler; false (nothing installed) when another one is,
  // a text is too long or the folder cannot be made. `heading` is the
  // report's first line (the program and its version).
  bool Install(const std::string& folder, const std::string& extension, const std::string& heading);
  // Puts back the dispositions that were there before.
  ~CCrashHandler();

  bool IsInstalled() const { return installed_; }

 private:
  bool installed_ = false;
};

}  // namespace kelo::frame
