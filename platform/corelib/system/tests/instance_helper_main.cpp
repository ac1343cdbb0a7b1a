// A second process for the single-instance tests.
//   first <id> <tag>             publishes, says "published" (or "refused")
//                                and reports each hand-over on a line; ends
//                                with the exit code of a quit request
//   second <id> <tag> [command]  hands the command line over; exit code 0
//                                when it was accepted, 1 when not, 3 when no
//                                instance runs
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/corelib/system/instance_checker.h"
#include "platform/sys/events.h"
#include "platform/sys/waiting.h"

using kelo::corelib::CInstanceChecker;

namespace {

using kelo::corelib::CInstanceChecker;

class Printer : public CInstanceChecker::Receiver {
 public:
  explicit Printer(HANDLE quit) : m_quit(quit) {}
  void OnActivate(LPCSTR commandLine) override {
    if (commandLine) std::printf("activate %s\n", commandLine);
    else std::printf("activate-only\n");
    std::fflush(stdout);
  }
  void OnQuit(int exitCode) override {
    std::printf("quit %d\n", exitCode);
    std::fflush(stdout);
    m_exitCode = exitCode;
    SetEvent(m_quit);
  }
  int m_exitCode = 0;

 private:
  HANDLE m_quit;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  CInstanceChecker checker(argv[2]);
  DWORD tag = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 16));
  if (std::strcmp(argv[1], "first") == 0) {
    kelo::sys::UniqueHandle quit(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    Printer printer(quit.Get());
    bool published = checker.PublishInstance(tag, &printer);
    std::printf("%s\n", published ? "published" : "refused");
    std::fflush(stdout);
    if (!published) return 1;
    // Never outlives a test that forgot it.
    DWORD result = WaitForSingleObject(quit.Get(), 20000);
    CInstanceChecker::WithdrawInstance();
    return result == WAIT_OBJECT_0 ? printer.m_exitCode : 4;
  }
  if (std::strcmp(argv[1], "second") == 0) {
    if (!checker.IsInstanceRunning()) return 3;
    return checker.ActivateRunningInstance(argc > 4 ? argv[4] : nullptr, tag) ? 0 : 1;
  }
  return 2;
}
