// The scripted XML host of the link's tests as a process of the test's
// own, killed when the object goes.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "kits/companion/jobs/job_socket.h"
#include "kits/companion/link/tests/link_loop.h"

extern char** environ;

namespace kelo::controller::link::testing {

class ScriptedHost {
 public:
  ScriptedHost(std::string socket, std::string script) : socket_(std::move(socket)), script_(std::move(script)) {
    Start();
  }
  ~ScriptedHost() { Kill(); }
  // Under another script when one is given; started once its socket
  // answers, since the file stands from the bind, before the host listens.
  void Start(const std::string& script = {}) {
    if (!script.empty()) script_ = script;
    const std::string program = std::string(KELO_BIN_DIR) + "/controller_link_scripted_host";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), socket_.data(), script_.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    ASSERT_TRUE(runner_.RunUntil([&] { return SocketAnswers(socket_); }, std::chrono::seconds(30)));
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    std::error_code ignored;
    std::filesystem::remove(socket_, ignored);
  }

 private:
  std::string socket_;
  std::string script_;
  pid_t pid_ = -1;
  LinkLoop runner_;
};

}  // namespace kelo::controller::link::testing
