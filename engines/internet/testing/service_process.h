// The stand-in service (service_server.py) in a process of its own, for the
// tests of the internet engine and of the programs that download from the
// maker's server: started on a free loopback port, its request log read
// back, stopped with Stop.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace internet_test {

namespace fs = std::filesystem;

// One stand-in service process; it logs the requests that arrived whole.
class ServiceProcess {
 public:
  bool Start(const fs::path& log, const std::vector<std::string>& tls) {
    log_ = log;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::vector<std::string> args = {"/usr/bin/python3", KELO_SOURCE_DIR "/engines/internet/testing/service_server.py",
                                     log.string()};
    args.insert(args.end(), tls.begin(), tls.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    if (spawned != 0) {
      close(pipe_fds[0]);
      return false;
    }
    FILE* out = fdopen(pipe_fds[0], "r");
    char line[64] = {};
    const bool ok = out && std::fgets(line, sizeof line, out) && std::sscanf(line, "PORT %d", &port_) == 1;
    if (out) std::fclose(out);
    return ok;
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = 0;
    }
  }
  int port() const { return port_; }

  struct Request {
    std::string method, target, agent, content_type, authorization, cache_control, body, accept, content_length;
  };
  std::vector<Request> TakeRequests() const {
    std::vector<Request> requests;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> f;
      std::stringstream fields(line);
      for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
      f.resize(9);
      Request r{f[0], f[1], f[2], f[3], f[4], f[5], {}};
      for (std::size_t i = 0; i + 1 < f[6].size(); i += 2)
        r.body += static_cast<char>(std::stoi(f[6].substr(i, 2), nullptr, 16));
      r.accept = f[7];
      r.content_length = f[8];
      requests.push_back(r);
    }
    in.close();
    fs::remove(log_);
    return requests;
  }

 private:
  fs::path log_;
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace internet_test
