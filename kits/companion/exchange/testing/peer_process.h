// A job server of the exchange tests (exchange_peer) in a process of its
// own, started on the socket of a service and stopped with the object. It
// counts as listening once its socket accepts a connection.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kits/companion/jobs/job_socket.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::label::testing {

class PeerProcess {
 public:
  PeerProcess(const char* program, const std::string& mode, const std::string& service, const std::string& job) {
    const std::filesystem::path socket = controller::JobSocketPath(service);
    std::filesystem::remove(socket);
    pid_ = fork();
    if (pid_ == 0) {
      execl(program, program, mode.c_str(), service.c_str(), job.c_str(), nullptr);
      _exit(127);
    }
    // The socket file appears when the server binds it, before it listens:
    // a client connecting in between is refused as if no server were there.
    listening_ = sys::testing::WaitFor([&] { return controller::SocketAnswers(socket); });
  }
  ~PeerProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  bool listening() const { return listening_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool listening_ = false;
};

}  // namespace kelo::label::testing
