// A device on the far end of a pseudo-terminal: socat makes the pair, a
// python3-serial script plays the device.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::protocol_testing {

// Two linked pseudo-terminals as "dev" and "host" in dir (created if
// missing); the pair goes with the object.
class PtyPair {
 public:
  explicit PtyPair(const std::filesystem::path& dir);
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  // Both ends exist.
  bool Ready() const;
  std::string DevicePath() const { return (dir_ / "dev").string(); }
  std::string HostPath() const { return (dir_ / "host").string(); }

 private:
  std::filesystem::path dir_;
  pid_t socat_ = 0;
};

// /usr/bin/python3 running a script in the background that starts with
//   import serial, sys, time, struct
//   s = serial.Serial(<device path>, <baud>, timeout=5<, serial options>)
// serial_options are further keyword arguments, e.g. "parity='E'".
class ScriptedDevice {
 public:
  ScriptedDevice(std::string device_path, ULONG baud = 9600, std::string serial_options = "");
  ~ScriptedDevice();
  ScriptedDevice(const ScriptedDevice&) = delete;
  ScriptedDevice& operator=(const ScriptedDevice&) = delete;

  // Answers once the script holds the port (what the host writes from then
  // on reaches it). False if the script could not be written or started,
  // ended before it opened the port, or one still runs.
  bool Start(const std::string& python_body);
  // The script's exit code; -1 if it did not end within timeout (it is
  // killed) or ended by a signal.
  int Wait(std::chrono::milliseconds timeout);

 private:
  void Kill();
  std::filesystem::path ReadyPath() const { return script_.string() + ".ready"; }

  std::string device_path_;
  ULONG baud_;
  std::string serial_options_;
  std::filesystem::path script_;
  pid_t python_ = 0;
};

// Runs a program (argv[0] a full path) in the background; 0 on failure.
// Exposed for peers that are not serial devices (servers on loopback).
pid_t SpawnProgram(const std::vector<std::string>& argv);
// Waits for a spawned program: its exit code, or -1 if it ended by a signal
// or did not end within timeout (then it is killed).
int WaitProgram(pid_t pid, std::chrono::milliseconds timeout);
// Ends a spawned program (SIGTERM) and reaps it.
void EndProgram(pid_t pid);

}  // namespace kelo::protocol_testing
