// The Heraeus protocol end to end: a python3-serial oven controller on a
// socat pseudo-terminal pair, the serial transport and a recording parser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "com/guid_text.h"
#include "protocols/heraeus/protocol_heraeus.h"
#include "protocols/testing/recording_parser.h"
#include "protocols/testing/scripted_device.h"
#include "protocols/testing/serial_session.h"

namespace {

using namespace std::chrono_literals;
using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::PtyPair;
using kelo::protocol_testing::RecordingParser;
using kelo::protocol_testing::ScriptedDevice;
using kelo::protocol_testing::SerialSession;

constexpr const char* kController = R"(
def expect(request):
    got = s.read(len(request))
    if got != request:
        sys.exit('read %r, expected %r' % (got, request))

def request(code):
    return bytes([0x02, 0xB1, code, (0xB1 + code) & 0xFF, 0x03])

def answer(step):
    values = [step * 16 + i for i in range(1, 5)]
    return bytes([0x02, 0x06] + values + [(0x06 + sum(values)) & 0xFF, 0x03])

codes = [0x3F, 0x40, 0x3A, 0x2F, 0x7E]
def step(number):
    expect(request(codes[number - 1]))
    s.write(answer(number))
)";

// The record without its up-time (bytes 6 to 13).
Bytes Fixed(const Bytes& record) {
  if (record.size() != 23) return record;
  Bytes fixed(record.begin(), record.begin() + 6);
  fixed.insert(fixed.end(), record.begin() + 14, record.end());
  return fixed;
}

ULONGLONG UptimeOf(const Bytes& record) {
  ULONGLONG value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<ULONGLONG>(record[6 + i]) << (8 * i);
  return value;
}

class HeraeusSerial : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("heraeus_serial_" + std::to_string(getpid()) + "_" +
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
    session_ = std::make_unique<SerialSession>(kelo::com::GuidToString(CLSID_ComProtocolHeraeusBox), pty_->HostPath(),
                                               9600, parser_.Get());
    ASSERT_EQ(session_->Start(), S_OK);
  }

  std::filesystem::path dir_;
  std::unique_ptr<PtyPair> pty_;
  CComPtr<RecordingParser> parser_;
  std::unique_ptr<SerialSession> session_;
};

const Bytes kExpected{0xED, 0xFE, 23, 0, 0, 1, 0x11, 0x21, 0x22, 0x31, 0x32, 0x41, 0x42, 0x43, 0x51};

TEST_F(HeraeusSerial, TwoRoundsReachTheParser) {
  ScriptedDevice device(pty_->DevicePath());
  ASSERT_TRUE(device.Start(std::string(kController) + R"(
for round in range(2):
    for number in range(1, 6):
        step(number)
)"));
  StartSession();
  ASSERT_TRUE(parser_->WaitForRecords(2, 8s));
  EXPECT_EQ(device.Wait(5s), 0);
  std::vector<Bytes> records = parser_->Records();
  EXPECT_EQ(Fixed(records[0]), kExpected);
  EXPECT_EQ(Fixed(records[1]), kExpected);
  // Rounds are at least the pause after a record apart, in 10 ms units.
  EXPECT_GE(UptimeOf(records[1]), UptimeOf(records[0]) + 80);
}

TEST_F(HeraeusSerial, ControllerSilentInsideARound) {
  // The third request goes unanswered twice; it is repeated every second and
  // the round then completes with the values read before the silence.
  ScriptedDevice device(pty_->DevicePath());
  ASSERT_TRUE(device.Start(std::string(kController) + R"(
step(1)
step(2)
expect(request(codes[2]))
expect(request(codes[2]))
for number in range(3, 6):
    step(number)
)"));
  StartSession();
  ASSERT_TRUE(parser_->WaitForRecords(1, 8s));
  EXPECT_EQ(device.Wait(5s), 0);
  EXPECT_EQ(Fixed(parser_->Records().front()), kExpected);
}

}  // namespace
