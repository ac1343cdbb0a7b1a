// The real controller for the login tests: the headless controller on a
// data folder of the test's, with the link's scripted XML host behind it;
// both started by the fixture and killed with it.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kits/companion/wire/framing.h"
#include "kits/companion/testing/loop_runner.h"

// posix_spawn takes the environment as an argument, and POSIX leaves declaring this variable to
// the program.
extern char** environ;

namespace kelo::orlan::testing {

// Owns one process from spawn to reaping. Copying is barred because two owners would signal the
// same id twice, the second time perhaps after it was reused.
class ChildProcess {
 public:
  // Needs at least one argument, the program's path, as posix_spawn does not search PATH. The
  // pointers lead into the by-value strings, which live until the spawn is done.
  explicit ChildProcess(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ~ChildProcess() {
    // With -1, kill would signal every process the user may signal, so a failed spawn must stop
    // here.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Tells only that the spawn worked; the program may have ended since, which is why readiness is
  // judged by files.
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Looks every 20 ms for at most 30 seconds.
inline bool WaitForFile(const std::filesystem::path& file) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The scripted host knows "sys" with "geheim".
class ControllerProcess {
 public:
  // The host starts in the initialiser list, before server.ini is written. The controller starts
  // only once the host's file exists, since it is given that path. Any failure leaves ready()
  // false.
  ControllerProcess(const std::filesystem::path& data, const kelo::controller::Bytes& key)
      : tcp_port_(kelo::controller::testing::FreeLoopbackPort(SOCK_STREAM)),
        host_({std::string(KELO_BIN_DIR) + "/controller_link_scripted_host", (data / "host" / "automation").string(),
               "answer"}) {
    std::filesystem::create_directories(data / "conf");
    std::ofstream(data / "conf" / "server.ini")
        << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n[SERVICE]\r\nTCP=" << tcp_port_
        << "\r\nUDP=" << kelo::controller::testing::FreeLoopbackPort(SOCK_DGRAM) << "\r\n";
    if (!host_.started() || !WaitForFile(data / "host" / "automation")) return;
    controller_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{std::string(KELO_BIN_DIR) + "/controller_headless", data.string(),
                                 (data / "host" / "automation").string(), Hex(key)});
    ready_ = controller_->started() && WaitForFile(data / "ready");
  }
  // Its link to the host is connected and its port listens.
  bool ready() const { return ready_; }
  int tcp_port() const { return tcp_port_; }

 private:
  static std::string Hex(const kelo::controller::Bytes& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : bytes) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
    return hex;
  }

  int tcp_port_;
  // Declared before controller_, so the controller is killed first and its host after it.
  ChildProcess host_;
  std::unique_ptr<ChildProcess> controller_;
  bool ready_ = false;
};

}  // namespace kelo::orlan::testing
