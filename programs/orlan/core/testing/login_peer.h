// The python3 controller peer of the login tests (testing/login_peer.py):
// started on 127.0.0.1 by the fixture, ended with it.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kits/companion/wire/framing.h"

namespace kelo::orlan::testing {

// A client key for the tests that need no particular one.
inline const kelo::controller::Bytes kPeerKey(32, 0x5A);

class LoginPeer {
 public:
  LoginPeer(const kelo::controller::Bytes& key, std::string capture) : capture_(std::move(capture)) {
    static const char kDigits[] = "0123456789abcdef";
    std::string key_hex;
    for (const std::uint8_t byte : key) key_hex += {kDigits[byte >> 4], kDigits[byte & 15]};
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      const std::string script = std::string(KELO_ORLAN_TESTING_DIR) + "/login_peer.py";
      ::execlp("python3", "python3", script.c_str(), key_hex.c_str(), capture_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    port_ = ReadPort(out[0]);
    ::close(out[0]);
  }
  ~LoginPeer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  LoginPeer(const LoginPeer&) = delete;
  LoginPeer& operator=(const LoginPeer&) = delete;

  // 0 when the peer did not start listening within its bound.
  int port() const { return port_; }
  // The requests as hexadecimal bytes, one a line.
  std::vector<std::string> Captured() const {
    std::ifstream in(capture_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  static int ReadPort(int fd) {
    std::string line;
    pollfd wait{fd, POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, 20000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line.empty() ? 0 : std::stoi(line);
  }

  std::string capture_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace kelo::orlan::testing
