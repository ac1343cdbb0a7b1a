#include "kits/companion/launcher/program_launcher.h"

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/base/no_destructor.h"
#include "platform/sys/module_path.h"
#include "platform/corelib/system/file_version_info.h"
#include "platform/corelib/system/thread_base.h"
#include "platform/corelib/system/process_launcher.h"

namespace kelo::app {

using kelo::corelib::CFileVersionInfo;
using kelo::corelib::SleepPumping;

namespace {

// How often a running program is looked at while the wait serves calls.
constexpr DWORD kLookMs = 20;

// A companion that ends is reaped as it ends, not when someone next asks
// which still run: an opener that hands the file on and ends at once would
// stay defunct until the program ends. The wait leaves the end unreaped, so
// the id stays the companion's until the process launcher, under its lock,
// reaps and forgets it: no other process is ever taken for it.
void ReapWhenEnded(pid_t pid) {
  try {
    std::thread([pid] {
      siginfo_t ended{};
      while (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
      }
      corelib::CProcessLauncher::GetInstance().RunningCompanions();
    }).detach();
  } catch (const std::system_error&) {
    // Without a thread the companion is reaped at the next look.
  }
}

class SystemLauncher : public IProgramLauncher {
 public:
  bool StartCompanion(const std::string& program, const std::vector<std::string>& arguments) override {
    return StartCompanionProcess(program, arguments) > 0;
  }
  pid_t StartCompanionProcess(const std::string& program, const std::vector<std::string>& arguments) override {
    const pid_t pid = corelib::CProcessLauncher::GetInstance().StartCompanion(program, arguments);
    if (pid <= 0) return -1;
    ReapWhenEnded(pid);
    return pid;
  }
  bool CompanionRunning(pid_t pid) override {
    if (pid <= 0) return false;
    const std::vector<pid_t> running = corelib::CProcessLauncher::GetInstance().RunningCompanions();
    return std::find(running.begin(), running.end(), pid) != running.end();
  }
  int RunToEnd(const std::string& program, const std::vector<std::string>& arguments) override {
    const pid_t pid = corelib::CProcessLauncher::Spawn(program, arguments);
    if (pid <= 0) return -1;
    for (;;) {
      int status = 0;
      const pid_t ended = waitpid(pid, &status, WNOHANG);
      if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      if (ended < 0 && errno != EINTR) return -1;
      // On the GUI thread the pause runs the calls handed to it.
      SleepPumping(kLookMs);
    }
  }
};

SystemLauncher& System() {
  static kelo::NoDestructor<SystemLauncher> launcher;
  return *launcher;
}

std::atomic<IProgramLauncher*> g_launcher{nullptr};

}  // namespace

IProgramLauncher& CurrentProgramLauncher() {
  IProgramLauncher* launcher = g_launcher.load();
  return launcher ? *launcher : System();
}

IProgramLauncher* SetProgramLauncher(IProgramLauncher* launcher) { return g_launcher.exchange(launcher); }

std::string ProgramFolder() {
  return std::filesystem::path(kelo::sys::ModuleFilePath(nullptr)).parent_path().string();
}

std::vector<std::string> SplitCommandLine(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

CString ProgramVersionText(const std::string& path) {
  CFileVersionInfo info;
  if (path.empty() || !info.CreateFromFile(path.c_str())) return CString();
  CString version = info.GetFileVersion();
  version.Remove(' ');
  version.Replace(",", ".");
  return version.IsEmpty() ? CString() : "(" + version + ")";
}

}  // namespace kelo::app
