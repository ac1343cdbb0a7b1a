/*
 * Sets up and takes down the bench a protocol test runs on. SetUp has to come first, because the
 * device and the session open the two ends of the pseudo-terminal pair it makes. Device, peers and
 * session are optional, so waiting, stopping and ending also work when none was started.
 */
#include "protocols/testing/serial_test_fixture.h"

#include <unistd.h>

#include "platform/com/guid_text.h"

namespace kelo::protocol_testing {

namespace fs = std::filesystem;

namespace {

// Suite and test names of parameterised tests carry '/'.
std::string FolderName() {
  // Null outside a running test; SetUp runs inside one.
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("kelo_") + info->test_suite_name() + "_" + info->name() + "_" +
                     std::to_string(getpid());
  for (char& c : name) {
    // Left in, a '/' would split the name into nested folders: "Edge/0" becomes "Edge_0".
    if (c == '/') c = '_';
  }
  return name;
}

}  // namespace

void SerialDeviceTest::SetUp() {
  dir_ = fs::temp_directory_path() / FolderName();
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
  fs::create_directories(dir_, ignored);
  pty_ = std::make_unique<PtyPair>(dir_);
  parser_ = MakeComObject<RecordingParser>();
  ASSERT_TRUE(pty_->Ready());
}

void SerialDeviceTest::TearDown() {
  // The users of the pair go first, then the pair, then the folder it was made in.
  session_.reset();
  device_.reset();
  EndPeers();
  pty_.reset();
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

bool SerialDeviceTest::StartDevice(const std::string& python_body, ULONG baud, const std::string& serial_options) {
  device_ = std::make_unique<ScriptedDevice>(pty_->DevicePath(), baud, serial_options);
  return device_->Start(python_body);
}

int SerialDeviceTest::WaitDevice(std::chrono::milliseconds timeout) {
  return device_ ? device_->Wait(timeout) : -1;
}

pid_t SerialDeviceTest::StartPeer(const std::vector<std::string>& argv) {
  pid_t pid = SpawnProgram(argv);
  if (pid != 0) peers_.push_back(pid);
  return pid;
}

void SerialDeviceTest::EndPeers() {
  for (pid_t pid : peers_) EndProgram(pid);
  peers_.clear();
}

HRESULT SerialDeviceTest::OpenSession(const CLSID& protocol, ULONG baud) {
  // Assignment alone would build the new session while the old one still exists.
  session_.reset();
  session_ = std::make_unique<SerialSession>(kelo::com::GuidToString(protocol), pty_->HostPath(), baud, parser_.Get());
  return session_->Start();
}

HRESULT SerialDeviceTest::StopSession() {
  return session_ ? session_->Stop() : S_OK;
}

}  // namespace kelo::protocol_testing
