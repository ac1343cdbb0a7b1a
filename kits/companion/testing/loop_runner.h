// Test support: the wxBase event loop of a test, run until a condition holds
// (with a generous bound), and python3 peers that run to their end while
// the loop serves them.
#pragma once

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kelo::controller::testing {

// The toolkit of a console program, once per process, and cleaned up at
// its exit, before the leak checker looks at what is still held.
inline bool InitialiseToolkit() {
  static const bool initialised = [] {
    // The toolkit owns the application object it is handed.
    wxApp::SetInstance(new wxAppConsole);
    if (!wxInitialize()) return false;
    std::atexit([] { wxUninitialize(); });
    return true;
  }();
  return initialised;
}

// A port of the loopback interface that was free a moment ago.
inline int FreeLoopbackPort(int type) {
  const int fd = ::socket(AF_INET, type, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class LoopRunner {
 public:
  LoopRunner() {
    InitialiseToolkit();
    loop_ = std::make_unique<wxConsoleEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
  }
  // The toolkit deletes closed sockets (a controller's job server among
  // them) only when it is next idle: let it, before the leak checker looks.
  ~LoopRunner() {
    if (wxTheApp != nullptr) wxTheApp->ProcessIdle();
  }
  LoopRunner(const LoopRunner&) = delete;
  LoopRunner& operator=(const LoopRunner&) = delete;

  // True as soon as the condition holds; false when the bound passed first.
  template <class Condition>
  bool RunUntil(Condition&& condition, std::chrono::milliseconds bound = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    for (;;) {
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      loop_->DispatchTimeout(5);
      wxTheApp->ProcessPendingEvents();
    }
  }

 private:
  std::unique_ptr<wxConsoleEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
};

// A python3 script that writes its results to a file and ends.
class PythonPeer {
 public:
  explicit PythonPeer(std::vector<std::string> arguments) {
    pid_ = fork();
    if (pid_ == 0) {
      std::vector<char*> raw;
      static char python[] = "python3";
      raw.push_back(python);
      for (std::string& argument : arguments) raw.push_back(argument.data());
      raw.push_back(nullptr);
      execvp("python3", raw.data());
      _exit(127);
    }
  }
  ~PythonPeer() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, &status_, 0);
    }
  }
  PythonPeer(const PythonPeer&) = delete;
  PythonPeer& operator=(const PythonPeer&) = delete;

  bool Ended() {
    if (ended_ || pid_ <= 0) return true;
    ended_ = waitpid(pid_, &status_, WNOHANG) == pid_;
    return ended_;
  }
  int ExitCode() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The "name=value" lines a peer wrote to its result file.
inline std::map<std::string, std::string> ReadPeerResults(const std::string& path) {
  std::map<std::string, std::string> values;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) {
    const std::size_t equals = line.find('=');
    values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

}  // namespace kelo::controller::testing
