// IProgramLauncher: how the frame starts the programs that work beside it.
// A program gets its arguments as a vector, never through a shell, so no
// text from a record or a setting can become a command. The system's
// launcher remembers each companion it started, so that only those are
// asked to end; tests put a launcher of their own in its place.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/atl/cstring.h"

namespace kelo::app {

class IProgramLauncher {
 public:
  virtual ~IProgramLauncher() = default;
  // Starts a program that runs beside this one; false when it did not start.
  virtual bool StartCompanion(const std::string& program, const std::vector<std::string>& arguments) = 0;
  // As StartCompanion, for a caller that watches the program's end: its
  // process id, or -1 when it did not start. A launcher that knows no ids
  // answers 0 for a start, and its programs count as ended at once.
  virtual pid_t StartCompanionProcess(const std::string& program, const std::vector<std::string>& arguments) {
    return StartCompanion(program, arguments) ? 0 : -1;
  }
  // Whether a program this launcher started with that id still runs; an
  // ended one is reaped, so the id is never taken for another program.
  virtual bool CompanionRunning(pid_t /*pid*/) { return false; }
  // Runs the program to its end, serving the calls that other threads hand
  // to the GUI thread meanwhile; its exit code, or -1 when it did not start
  // or did not end normally.
  virtual int RunToEnd(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The launcher in use: the system's unless a test has set another (null
// puts the system's back). The launcher must outlive its use.
IProgramLauncher& CurrentProgramLauncher();
IProgramLauncher* SetProgramLauncher(IProgramLauncher* launcher);

// The folder of the running program.
std::string ProgramFolder();

// A command line of a setting split into its program and arguments:
// blanks separate words, double quotes group them; nothing else is
// interpreted. Empty for an empty text.
std::vector<std::string> SplitCommandLine(const std::string& text);

// The file version of a program as the about box lists it: "(1.2.3.4)";
// empty for no path or a file whose version cannot be read.
CString ProgramVersionText(const std::string& path);

}  // namespace kelo::app
