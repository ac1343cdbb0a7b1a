/*
 * Runs helper programs as child processes: socat to link two pseudo-terminals, and Python to play
 * the device on a serial port. ScriptedDevice::Start writes the script, spawns it and polls for a
 * marker file that the script creates after opening its port. A pid of 0 stands for no child, and
 * ScriptedDevice returns to 0 after waiting for or killing its script, which is what allows
 * another Start.
 */
#include "protocols/testing/scripted_device.h"
#include "platform/sys/testing/wait_for.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace kelo::protocol_testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A Python string literal of a path.
std::string PythonText(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

fs::path UniqueScriptPath() {
  static std::atomic<int> counter{0};
  return fs::temp_directory_path() /
         ("kelo_device_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".py");
}

}  // namespace

pid_t SpawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return 0;
  // args points into the strings of argv, which must stay unchanged until the spawn call returns;
  // the closing null ends the list for posix_spawn.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Spawned, not forked: a test process that has grown large (a
  // sanitizer's shadow of many replays) cannot commit a copy of itself, and
  // fork then fails for want of memory.
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return 0;
  return pid;
}

int WaitProgram(pid_t pid, std::chrono::milliseconds timeout) {
  if (pid <= 0) return -1;
  auto end = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    // Polls without blocking so that the deadline can be kept. The status is read before the
    // clock, so even a zero timeout collects a program that has already ended.
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(5ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

void EndProgram(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

PtyPair::PtyPair(const fs::path& dir) : dir_(dir) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  // A link left from an earlier run could make Ready answer true before the new pair exists.
  fs::remove(dir_ / "dev", ec);
  fs::remove(dir_ / "host", ec);
  socat_ = SpawnProgram({"/usr/bin/socat", "pty,raw,echo=0,link=" + DevicePath(),
                         "pty,raw,echo=0,link=" + HostPath()});
  if (socat_ != 0) kelo::sys::testing::WaitFor([&] { return Ready(); });
}

PtyPair::~PtyPair() {
  EndProgram(socat_);
  std::error_code ec;
  fs::remove(dir_ / "dev", ec);
  fs::remove(dir_ / "host", ec);
}

bool PtyPair::Ready() const {
  std::error_code ec;
  // exists follows links, so a link whose terminal is gone counts as missing.
  return socat_ != 0 && fs::exists(dir_ / "dev", ec) && fs::exists(dir_ / "host", ec);
}

ScriptedDevice::ScriptedDevice(std::string device_path, ULONG baud, std::string serial_options)
    : device_path_(std::move(device_path)), baud_(baud), serial_options_(std::move(serial_options)) {}

ScriptedDevice::~ScriptedDevice() {
  Kill();
  std::error_code ec;
  if (!script_.empty()) {
    fs::remove(script_, ec);
    fs::remove(ReadyPath(), ec);
  }
}

bool ScriptedDevice::Start(const std::string& python_body) {
  if (python_ != 0) return false;
  if (script_.empty()) script_ = UniqueScriptPath();
  {
    std::ofstream file(script_, std::ios::trunc);
    // With 9600 baud and the options parity='E' the port is opened with 9600, timeout=5,
    // parity='E'; without options the comma before them is left out too.
    file << "import serial, sys, time, struct\n"
         << "s = serial.Serial(" << PythonText(device_path_) << ", " << baud_ << ", timeout=5"
         << (serial_options_.empty() ? "" : ", ") << serial_options_ << ")\n"
         << "open(" << PythonText(ReadyPath().string()) << ", 'w').close()\n"
         << python_body << "\n";
    if (!file) return false;
  }
  std::error_code ec;
  // A marker left by an earlier Start of this object would end the wait below before the new
  // script holds the port.
  fs::remove(ReadyPath(), ec);
  python_ = SpawnProgram({"/usr/bin/python3", script_.string()});
  if (python_ == 0) return false;
  // Opening the port discards what is waiting on it: the host may write
  // only once the script holds the port.
  for (auto end = std::chrono::steady_clock::now() + kelo::sys::testing::kEventBound; !fs::exists(ReadyPath(), ec);) {
    if (waitpid(python_, nullptr, WNOHANG) == python_) {
      python_ = 0;
      return false;
    }
    if (std::chrono::steady_clock::now() >= end) {
      Kill();
      return false;
    }
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

int ScriptedDevice::Wait(std::chrono::milliseconds timeout) {
  int code = WaitProgram(python_, timeout);
  // Cleared whatever the outcome, so a later Start is accepted and the destructor has no old pid
  // to signal.
  python_ = 0;
  return code;
}

void ScriptedDevice::Kill() {
  if (python_ == 0) return;
  kill(python_, SIGKILL);
  waitpid(python_, nullptr, 0);
  python_ = 0;
}

}  // namespace kelo::protocol_testing
