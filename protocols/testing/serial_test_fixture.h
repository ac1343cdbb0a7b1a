// The frame of an end-to-end protocol test: a folder of the test's own, a
// pseudo-terminal pair in it, a scripted device on its device end, the
// serial transport with the protocol under test on its host end and a
// RecordingParser behind it. TearDown ends all of it, on every path out of
// a test.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/guid.h"
#include "platform/com/com_ptr.h"
#include "protocols/testing/recording_parser.h"
#include "protocols/testing/scripted_device.h"
#include "protocols/testing/serial_session.h"

namespace kelo::protocol_testing {

class SerialDeviceTest : public testing::Test {
 protected:
  // The folder is named after the test and the process, so that runs of two
  // build trees (or repeated runs) never share a pseudo-terminal.
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& Dir() const { return dir_; }
  PtyPair& Pty() { return *pty_; }

  // Runs python_body as the device on the device end (see ScriptedDevice);
  // answers once the script holds the port. One device at a time.
  bool StartDevice(const std::string& python_body, ULONG baud = 9600, const std::string& serial_options = "");
  // The device's exit code; -1 after the time-out (it is killed).
  int WaitDevice(std::chrono::milliseconds timeout);

  // A peer that is no python3-serial script (e.g. a server taking the device
  // path as an argument); ended by EndPeers or TearDown. 0 on failure.
  pid_t StartPeer(const std::vector<std::string>& argv);
  void EndPeers();

  // The serial transport on the host end with the protocol class, started.
  HRESULT OpenSession(const CLSID& protocol, ULONG baud = 9600);
  bool WaitForLink(std::chrono::milliseconds timeout) { return session_ && session_->WaitForLink(timeout); }
  HRESULT StopSession();
  // The device message of the session's device; empty without a session.
  std::string DeviceMessage() { return session_ ? session_->DeviceMessage() : std::string(); }

  bool WaitForRecords(size_t count, std::chrono::milliseconds timeout) {
    return parser_->WaitForRecords(count, timeout);
  }
  std::vector<Bytes> Records() { return parser_->Records(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<PtyPair> pty_;
  CComPtr<RecordingParser> parser_;
  std::unique_ptr<ScriptedDevice> device_;
  std::vector<pid_t> peers_;
  std::unique_ptr<SerialSession> session_;
};

}  // namespace kelo::protocol_testing
