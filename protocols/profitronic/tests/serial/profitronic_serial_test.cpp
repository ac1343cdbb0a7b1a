// The Profitronic protocol end to end: a python3-serial controller on a
// socat pseudo-terminal pair, the serial transport and a recording parser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "com/guid_text.h"
#include "protocols/profitronic/protocol_profitronic.h"
#include "protocols/profitronic/tests/profitronic_test_support.h"
#include "protocols/testing/recording_parser.h"
#include "protocols/testing/scripted_device.h"
#include "protocols/testing/serial_session.h"

namespace {

using namespace std::chrono_literals;
using namespace profitronic_test;
using kelo::protocol_testing::PtyPair;
using kelo::protocol_testing::RecordingParser;
using kelo::protocol_testing::ScriptedDevice;
using kelo::protocol_testing::SerialSession;

// Helpers of the scripted controller; the data match ProcessData and Protocol.
constexpr const char* kController = R"(
s.timeout = 10

def expect(request):
    got = s.read(len(request))
    if got != request:
        sys.exit('read %r, expected %r' % (got, request))

def command(b0, b1, b2, b3):
    return bytes([b0, b1, b2, b3, (b0 + b1 + b2 + b3) & 0xFF])

def blocks(data):
    for i in range(0, len(data), 4):
        part = data[i:i + 4]
        s.write(part + bytes([sum(part) & 0xFF]))
        expect(b'\x00')

def read(request, data):
    expect(request)
    s.write(b'\x00')
    blocks(data)

def process_data(state, text=b''):
    data = bytearray((0x30 + i % 64) & 0xFF for i in range(154))
    data[3] = state
    data[106:] = (text + bytes(48))[:48]
    return bytes(data)

def protocol(valid, seed=1):
    data = bytearray((seed * 7 + i * 13) & 0xFF for i in range(336))
    check = 0x55
    for i in range(3, 332):
        check ^= data[i]
    data[332] = check if valid else check ^ 0xFF
    return bytes(data)

ask_process_data = command(0x82, 0x06, 0, 154)
def read_protocol(data):
    read(command(0x82, 0x05, 0, 255), data[:255])
    read(command(0x82, 0x05, 1, 81), data[255:])

def opening():
    expect(command(0x11, 0, 0, 2))
    s.write(b'\x00')
    blocks(b'\xaa\xbb')
    expect(command(0x21, 0, 0, 0))
    s.write(b'\x00')
)";

class ProfitronicSerial : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("profitronic_serial_" + std::to_string(getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    pty_ = std::make_unique<PtyPair>(dir_);
    ASSERT_TRUE(pty_->Ready());
    parser_ = MakeComObject<RecordingParser>();
  }
  void TearDown() override {
    if (session_) session_->Stop();
    session_.reset();
    pty_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  void StartSession() {
    session_ = std::make_unique<SerialSession>(kelo::com::GuidToString(CLSID_ComProtocolProfitronic),
                                               pty_->HostPath(), 9600, parser_.Get());
    ASSERT_EQ(session_->Start(), S_OK);
  }

  std::filesystem::path dir_;
  std::unique_ptr<PtyPair> pty_;
  CComPtr<RecordingParser> parser_;
  std::unique_ptr<SerialSession> session_;
};

TEST_F(ProfitronicSerial, CycleAndItsProtocolReachTheParser) {
  ScriptedDevice device(pty_->DevicePath());
  ASSERT_TRUE(device.Start(std::string(kController) + R"(
opening()
read(ask_process_data, process_data(0))
read(ask_process_data, process_data(1))
read_protocol(protocol(False, 9))
read(ask_process_data, process_data(2, b'PRG 4'))
read(ask_process_data, process_data(0))
read_protocol(protocol(True))
read(ask_process_data, process_data(0))
)"));
  StartSession();
  ASSERT_TRUE(parser_->WaitForRecords(6, 15s));
  EXPECT_EQ(device.Wait(5s), 0);
  std::vector<Bytes> expected = {
      Record(6, ProcessData(0)),         Record(6, ProcessData(1)), Record(6, ProcessData(2, "PRG 4")),
      Record(6, ProcessData(0)),         Record(5, Protocol(true)), Record(6, ProcessData(0)),
  };
  std::vector<Bytes> records = parser_->Records();
  ASSERT_GE(records.size(), expected.size());
  records.resize(expected.size());
  EXPECT_EQ(records, expected);
}

TEST_F(ProfitronicSerial, ControllerSilentInsideTheProcessData) {
  // Ten blocks, then nothing: after 5 s the command is sent again and only the
  // complete second transfer becomes a record.
  ScriptedDevice device(pty_->DevicePath());
  ASSERT_TRUE(device.Start(std::string(kController) + R"(
opening()
expect(ask_process_data)
s.write(b'\x00')
blocks(process_data(1)[:40])
read(ask_process_data, process_data(0))
)"));
  StartSession();
  ASSERT_TRUE(parser_->WaitForRecords(1, 12s));
  EXPECT_EQ(device.Wait(5s), 0);
  EXPECT_EQ(parser_->Records().front(), Record(6, ProcessData(0)));
}

}  // namespace
