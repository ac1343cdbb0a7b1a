// The crash handler: a child process that crashes writes its report into
// the folder and still ends by its signal; the handler is one per process
// and puts back what was there.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sys/testing/temp_folder.h"
#include "programs/kelo/window/crash_handler.h"

namespace kelo::frame {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty text, which then fails the checks on its content.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// ThreadSanitizer takes the crash signals itself and ends the process
// its own way.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KELO_CRASH_SIGNALS_TAKEN 1
#endif
#endif

// Each case crashes in a forked child, as the crash ends the process. The child's exit codes tell
// its failures apart: 3 when the handler was not installed, 4 when the crash call returned.
TEST(CrashHandler, ACrashingChildWritesItsReportAndEndsByItsSignal) {
#ifdef KELO_CRASH_SIGNALS_TAKEN
  GTEST_SKIP() << "the sanitizer handles crash signals";
#endif
  struct Case {
    int signal;
    const char* name;
    void (*crash)();
  };
  const Case cases[] = {
      {SIGSEGV, "SIGSEGV", [] { raise(SIGSEGV); }},
      {SIGABRT, "SIGABRT", [] { std::abort(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kelo::sys::testing::TempFolder folder("crash_report");
    // Nothing here creates this folder, so the listing further down also needs the child to have
    // made it.
    const fs::path logs = folder.path() / "Log";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      CCrashHandler handler;
      // _exit leaves without running the exit handlers and static destructors that the child
      // inherited from the test program.
      if (!handler.Install(logs.string(), ".Log", "Kelo 1.0 (test)")) _exit(3);
      c.crash();
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.signal);

    std::vector<fs::path> reports;
    for (const auto& entry : fs::directory_iterator(logs)) reports.push_back(entry.path());
    ASSERT_EQ(reports.size(), 1u);
    const std::string name = reports[0].filename().string();
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(name.rfind("Crash-", 0), 0u) << name;
    // The child's process number ends the name: for process 4711 it has to contain "-4711.Log".
    EXPECT_NE(name.find("-" + std::to_string(child) + ".Log"), std::string::npos) << name;
    const std::string text = ReadAll(reports[0]);
    EXPECT_EQ(text.rfind("Kelo 1.0 (test)\n", 0), 0u) << text;
    EXPECT_NE(text.find("Signal: " + std::to_string(c.signal) + " (" + c.name + ")"), std::string::npos) << text;
    EXPECT_NE(text.find("Process: " + std::to_string(child) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Time (UTC): 2"), std::string::npos) << text;
    const std::size_t stack = text.find("Stack:\n");
    ASSERT_NE(stack, std::string::npos) << text;
    // "Stack:\n" has 7 characters, so a size above stack + 8 means at least two characters follow
    // it.
    EXPECT_GT(text.size(), stack + 8) << "the call stack follows";
  }
}

TEST(CrashHandler, OneHandlerAtATimeWhichPutsBackWhatWasThere) {
  kelo::sys::testing::TempFolder folder("crash_report");
  struct sigaction before {};
  // Without a new action sigaction only reads the current one, here the state to compare with
  // later.
  sigaction(SIGSEGV, nullptr, &before);
  {
    CCrashHandler first;
    ASSERT_TRUE(first.Install(folder.path().string(), ".Log", "Kelo"));
    CCrashHandler second;
    // Refused while `first` is still installed, although the arguments are the same.
    EXPECT_FALSE(second.Install(folder.path().string(), ".Log", "Kelo"));
    struct sigaction now {};
    sigaction(SIGSEGV, nullptr, &now);
    EXPECT_NE(reinterpret_cast<void*>(now.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
  }
  // Both handlers are gone here. The refused one is destroyed first and must not disturb what the
  // installed one restores.
  struct sigaction after {};
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(reinterpret_cast<void*>(after.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
  CCrashHandler too_long;
  // The folder name is longer than a Linux path may be (4096 bytes). `too_long` stays alive below,
  // so the next Install also shows that a refused one does not take up the single place.
  EXPECT_FALSE(too_long.Install(std::string(5000, 'a'), ".Log", "Kelo"));
  CCrashHandler again;
  EXPECT_TRUE(again.Install(folder.path().string(), ".Log", "Kelo"));
  EXPECT_TRUE(fs::is_empty(folder.path())) << "nothing written without a crash";
}

}  // namespace
}  // namespace kelo::frame
