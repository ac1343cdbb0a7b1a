// The release window's XML host (release_host_main.cpp) as a process of the
// test's own: the test writes its replies into the host's folder, starts it
// and points the window's link at its socket. Killed when the object goes.
// GUI tests only: it waits for the socket on the toolkit's loop.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kits/companion/jobs/job_socket.h"
#include "platform/ui/testing/gui_test_support.h"

extern char** environ;

namespace kelo::release::testing {

class ReleaseHost {
 public:
  // The replies and the socket go below `folder`, which the test owns.
  explicit ReleaseHost(const std::filesystem::path& folder)
      : replies_(folder / "replies"), socket_((folder / "host" / "automation").string()) {
    std::filesystem::create_directories(replies_);
  }
  ~ReleaseHost() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  ReleaseHost(const ReleaseHost&) = delete;
  ReleaseHost& operator=(const ReleaseHost&) = delete;

  // The body of the reply to requests of `kind` (four hex digits), about
  // `subject` when one is given.
  void SetReply(const std::string& kind, const std::string& subject, const std::string& body) {
    std::ofstream(replies_ / (subject.empty() ? kind + ".xml" : kind + "_" + subject + ".xml"), std::ios::binary)
        << body;
  }
  // True once the host serves its socket. The socket file appears when the
  // host binds it, before it listens: a client connecting in between would
  // be refused as if no host were there.
  bool Start() {
    const std::string program = std::string(KELO_BIN_DIR) + "/release_scripted_host";
    std::string socket = socket_;
    std::string replies = replies_.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), socket.data(), replies.data(), nullptr};
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    return kelo::ui::testing::WaitUntil([&] { return controller::SocketAnswers(socket_); }, 30000);
  }
  const std::string& socket() const { return socket_; }

 private:
  const std::filesystem::path replies_;
  const std::string socket_;
  pid_t pid_ = -1;
};

}  // namespace kelo::release::testing
