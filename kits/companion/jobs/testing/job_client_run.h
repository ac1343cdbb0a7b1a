// Runs the stand-in job client to its end while the test's event loop
// serves the job server; the client's out line, or "timeout".
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace kelo::controller::testing {

// A console loop runs posted calls only when asked to; a window toolkit's
// loop runs them itself, when it is idle, and is left to do so.
template <class Loop>
void PumpJobLoop(Loop& loop, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    loop.DispatchTimeout(5);
    if constexpr (std::is_same_v<Loop, wxConsoleEventLoop>) wxTheApp->ProcessPendingEvents();
  }
}

// `client` is the program, `out` its out file; the arguments follow them.
template <class Loop>
std::string RunJobClient(Loop& loop, const std::string& client, const std::filesystem::path& out,
                         std::vector<std::string> arguments) {
  std::remove(out.c_str());
  arguments.insert(arguments.begin(), {client, out.string()});
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> raw;
    for (std::string& argument : arguments) raw.push_back(argument.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return "timeout";
    }
    PumpJobLoop(loop, 1);
  }
  // Let the server see the hang-up.
  PumpJobLoop(loop, 20);
  std::ifstream in(out);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kelo::controller::testing
