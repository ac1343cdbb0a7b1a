// What a program needs to draw with wx without a desktop: a virtual
// display of its own when it has none (Xvfb, stopped with the session), a
// temporary home, and a font configuration that holds fonts-dejavu-core
// alone, so that every face a view names is DejaVu Sans and pictures are
// the same on every machine. For tests and benchmarks; one session per
// process, made and ended on the main thread.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::ui::testing {

// A virtual display, started by Start and stopped with the object.
class CVirtualDisplay {
 public:
  CVirtualDisplay() = default;
  CVirtualDisplay(const CVirtualDisplay&) = delete;
  CVirtualDisplay& operator=(const CVirtualDisplay&) = delete;

  // False when Xvfb does not start or name its display within 30 s; on
  // success DISPLAY names it.
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return false;
    }
    std::string number;
    pollfd waiting{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&waiting, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }

  ~CVirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

class CWxSession {
 public:
  CWxSession() = default;
  CWxSession(const CWxSession&) = delete;
  CWxSession& operator=(const CWxSession&) = delete;
  ~CWxSession() { End(); }

  // False when there is no display to be had or wx does not start.
  bool Start() {
    folder_ = std::make_unique<kelo::sys::testing::TempFolder>("kelo_wx");
    const std::string fonts = (*folder_ / "fonts.conf").string();
    std::ofstream(fonts) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                            "<dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                            "<cachedir>" << (*folder_ / "cache").string() << "</cachedir>\n"
                            "<match target=\"pattern\"><edit name=\"family\" mode=\"assign\" binding=\"strong\">"
                            "<string>DejaVu Sans</string></edit></match>\n"
                            "</fontconfig>\n";
    setenv("FONTCONFIG_FILE", fonts.c_str(), 1);
    setenv("HOME", folder_->path().c_str(), 1);
    setenv("XDG_CACHE_HOME", (*folder_ / "cache").c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      display_ = std::make_unique<CVirtualDisplay>();
      if (!display_->Start()) return false;
    }
    wxApp::SetInstance(new wxApp());
    static char program[] = "kelo_wx";
    static char* arguments[] = {program, nullptr};
    int count = 1;
    started_ = wxEntryStart(count, arguments);
    if (started_) wxImage::AddHandler(new wxPNGHandler);
    return started_;
  }

  void End() {
    if (started_) wxEntryCleanup();
    started_ = false;
    display_.reset();
    folder_.reset();
  }

 private:
  std::unique_ptr<kelo::sys::testing::TempFolder> folder_;
  std::unique_ptr<CVirtualDisplay> display_;
  bool started_ = false;
};

}  // namespace kelo::ui::testing
