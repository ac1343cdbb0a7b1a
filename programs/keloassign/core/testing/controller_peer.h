// The python3 controller peer of the client's tests (testing/controller_peer.py),
// started by a test on 127.0.0.1 and ended with it.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "programs/keloassign/core/controller_link.h"

namespace kelo::assign::test_peer {

inline const Bytes kPeerKey(32, 0x5A);

inline std::string Hex(const Bytes& bytes) {
  std::string hex;
  for (std::uint8_t b : bytes) {
    static const char kDigits[] = "0123456789abcdef";
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

inline std::string PeerScript(const char* name) {
  return std::string(KELO_SOURCE_DIR) + "/programs/keloassign/testing/" + name;
}

// Starts python3 with `arguments`; the caller stops it.
inline pid_t LaunchPython(std::vector<std::string> arguments) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> raw;
    static char python[] = "python3";
    raw.push_back(python);
    for (std::string& argument : arguments) raw.push_back(argument.data());
    raw.push_back(nullptr);
    ::execvp("python3", raw.data());
    ::_exit(127);
  }
  return pid;
}

inline void StopPython(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The controller peer of one test: started on construction, ended with it.
class ControllerPeer {
 public:
  ControllerPeer(const std::string& scenario, const Bytes& key) {
    const std::string base = ::testing::TempDir() + "/keloassign_peer_" + std::to_string(::getpid()) + "_" +
                             std::to_string(next_peer_++);
    port_file_ = base + ".port";
    capture_file_ = base + ".capture";
    std::remove(port_file_.c_str());
    std::remove(capture_file_.c_str());
    std::vector<std::string> arguments = {PeerScript("controller_peer.py"), port_file_, capture_file_, scenario,
                                          Hex(key)};
    pid_ = LaunchPython(std::move(arguments));
  }
  ~ControllerPeer() {
    StopPython(pid_);
    std::remove(port_file_.c_str());
    std::remove(capture_file_.c_str());
  }
  ControllerPeer(const ControllerPeer&) = delete;
  ControllerPeer& operator=(const ControllerPeer&) = delete;

  // Waits for the file the peer writes once listening.
  int Port() const { return std::stoi(WaitForLine(port_file_, "")); }
  std::vector<std::string> Captured() const {
    std::vector<std::string> lines;
    std::istringstream text(ReadAll(capture_file_));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
  // The file's text once it holds `line` (any text when empty).
  static std::string WaitForLine(const std::string& path, const std::string& line) {
    for (int tries = 0; tries < 1000; ++tries) {
      const std::string text = ReadAll(path);
      if (!text.empty() && text.find(line) != std::string::npos) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "0";
  }
  const std::string& capture_file() const { return capture_file_; }

 private:
  static inline int next_peer_ = 0;
  pid_t pid_ = -1;
  std::string port_file_;
  std::string capture_file_;
};

}  // namespace kelo::assign::test_peer
