// Test support for the HTTP core and the transports that carry it: a
// Python peer started for a test and ended with it, and the exit status of
// a command.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::http::testing {

// Polls the condition for up to 30 s; true as soon as it holds.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds bound = std::chrono::seconds(30)) {
  auto deadline = std::chrono::steady_clock::now() + bound;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The testing folder's own scripts.
inline std::string PeerScript(const char* name) {
  return std::string(KELO_SOURCE_DIR) + "/protocols/http/testing/" + name;
}

// A python3 peer (which may import this folder's modules) that writes its
// port into the file named by its first argument once it listens. Ended
// (SIGTERM, then waited for) on Stop and destruction.
class PeerProcess {
 public:
  PeerProcess() = default;
  ~PeerProcess() { Stop(); }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  // Starts the script and waits for its port; false when it does not come.
  bool Start(const std::string& script, const std::vector<std::string>& arguments) {
    Stop();
    std::filesystem::path port_file = folder_.path() / ("port" + std::to_string(++starts_));
    std::vector<std::string> argv = {"python3", script, port_file.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    pid_ = fork();
    if (pid_ == 0) {
      std::vector<char*> raw;
      for (std::string& a : argv) raw.push_back(a.data());
      raw.push_back(nullptr);
      // The simulators share the helpers of this folder.
      setenv("PYTHONPATH", PeerScript("").c_str(), 1);
      execv("/usr/bin/python3", raw.data());
      _exit(127);
    }
    if (pid_ < 0) return false;
    return WaitFor([&] {
      std::ifstream in(port_file);
      return static_cast<bool>(in >> port_) && port_ > 0;
    });
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  int Port() const { return port_; }
  const std::filesystem::path& Folder() const { return folder_.path(); }

 private:
  kelo::sys::testing::TempFolder folder_{"kelo_http_peer"};
  pid_t pid_ = -1;
  int port_ = 0;
  int starts_ = 0;
};

// The exit status of a shell command (its output discarded unless captured).
inline int RunCommand(const std::string& command, std::string* output = nullptr) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    if (output != nullptr) output->append(buffer, n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kelo::http::testing
