// The controller's side of the login for the window tests: the core's
// python3 peer (testing/login_peer.py) in a process of its own.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "controller/core/framing.h"

namespace kelo::orlan::testing {

inline const kelo::controller::Bytes kPeerKey(32, 0x5A);

// The controller's side of request 208 (testing/login_peer.py), started on
// 127.0.0.1 for the fixture and ended with it; its first line is the port.
class PeerProcess {
 public:
  explicit PeerProcess(const std::string& capture) : capture_(capture) {
    std::string key_hex;
    for (const std::uint8_t byte : kPeerKey) key_hex += "0123456789abcdef"[byte >> 4], key_hex += "0123456789abcdef"[byte & 15];
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      const std::string script = std::string(KELO_ORLAN_TESTING_DIR) + "/login_peer.py";
      ::execlp("python3", "python3", script.c_str(), key_hex.c_str(), capture.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    port_ = line.empty() ? 0 : std::stoi(line);
  }
  ~PeerProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;
  int port() const { return port_; }
  size_t Requests() const {
    std::ifstream in(capture_);
    size_t count = 0;
    for (std::string line; std::getline(in, line);) ++count;
    return count;
  }

 private:
  std::string capture_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace kelo::orlan::testing
