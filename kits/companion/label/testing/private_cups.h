// A print scheduler of the test's own: cupsd on a local socket in a
// temporary folder, whose queues hand each job's bytes to a file by a
// backend of its own, so that a test reads what a printer would get.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cups/cups.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::label::testing {

class PrivateCups {
 public:
  PrivateCups() {
    namespace fs = std::filesystem;
    for (const char* sub : {"root", "cache", "state", "spool", "log", "out", "bin/backend"})
      fs::create_directories(Path(sub));
    fs::permissions(Path("out"), fs::perms::all);
    for (const char* part : {"filter", "daemon", "cgi-bin", "notifier"})
      fs::create_directory_symlink(std::string("/usr/lib/cups/") + part, Path("bin") / part);
    Write("root/cupsd.conf", "Listen " + socket().string() + "\nLogLevel warn\nErrorLog " + Path("log/error_log").string() +
                                 "\n<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
    Write("root/cups-files.conf", "CacheDir " + Path("cache").string() + "\nStateDir " + Path("state").string() +
                                      "\nRequestRoot " + Path("spool").string() + "\nTempDir " + Path("spool").string() +
                                      "\nServerRoot " + Path("root").string() + "\nServerBin " + Path("bin").string() +
                                      "\nErrorLog " + Path("log/error_log").string() + "\n");
    // Mode 0700 runs it as root, so the files it writes are the test's.
    Write("bin/backend/capture",
          "#!/bin/sh\n[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; }\n"
          "out=${DEVICE_URI#capture:}\nif [ -n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n");
    ::chmod(Path("bin/backend/capture").c_str(), 0700);
    pid_ = fork();
    if (pid_ == 0) {
      execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", Path("root/cupsd.conf").c_str(), "-s",
            Path("root/cups-files.conf").c_str(), nullptr);
      _exit(127);
    }
    // The scheduler binds its socket, then listens: a tool run in between
    // would find no scheduler.
    running_ = sys::testing::WaitFor([&] { return Answers(); });
    ::setenv("CUPS_SERVER", socket().c_str(), 1);
    cupsSetServer(socket().c_str());
  }
  ~PrivateCups() {
    cupsSetServer(nullptr);
    ::unsetenv("CUPS_SERVER");
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  bool running() const { return running_; }
  std::filesystem::path socket() const { return Path("cups.sock"); }
  std::filesystem::path Output(const std::string& queue) const { return Path("out") / (queue + ".prn"); }

  // A command of the CUPS tools against this scheduler; its exit status.
  int Tool(const std::string& command) const {
    return sys::testing::RunCommand("CUPS_SERVER='" + socket().string() + "' " + command + " 2>&1").status;
  }
  std::string ToolOutput(const std::string& command) const {
    return sys::testing::RunCommand("CUPS_SERVER='" + socket().string() + "' " + command + " 2>/dev/null").output;
  }
  bool AddQueue(const std::string& name) const {
    return Tool("lpadmin -p " + name + " -E -v capture:" + Output(name).string() + " -m raw") == 0;
  }
  // What the queue's printer got, once `bytes` have arrived. The wait
  // blocks the calling thread: a test whose peers need its event loop
  // waits with the toolkit's WaitUntil and reads Printed.
  std::string Received(const std::string& queue, std::size_t bytes) const {
    sys::testing::WaitFor([&] {
      std::error_code error;
      return std::filesystem::file_size(Output(queue), error) >= bytes && !error;
    });
    return Printed(queue);
  }
  // What the queue's printer has got so far.
  std::string Printed(const std::string& queue) const {
    std::ifstream in(Output(queue), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  bool Answers() const {
    http_t* connection = httpConnect2(socket().c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
    if (connection == nullptr) return false;
    httpClose(connection);
    return true;
  }

  std::filesystem::path Path(const std::string& sub) const { return folder_.path() / sub; }
  void Write(const std::string& sub, const std::string& text) const { std::ofstream(Path(sub)) << text; }

  sys::testing::TempFolder folder_{"label_cups"};
  pid_t pid_ = -1;
  bool running_ = false;
};

}  // namespace kelo::label::testing
