// The text command protocol end to end: a python3-serial device on a socat
// pseudo-terminal pair, the serial transport and a recording parser; the
// traffic log against the device's own transcript.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/corelib/system/uptime.h"
#include "platform/text/code_page.h"
#include "protocols/modbus/protocol_modbus.h"
#include "protocols/modbus/refusal_run.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/testing/wait_for.h"

namespace {

using kelo::modbus::RefusalText;
using kelo::sys::testing::kEventBound;
using kelo::sys::testing::WaitFor;
using kelo::protocols::CLSID_ComProtocolModBus;
using kelo::corelib::CUptime;

using namespace std::chrono_literals;
using namespace kelo::protocol_testing;
namespace fs = std::filesystem;

// The device checks every command line it gets and keeps a transcript of
// the traffic in both directions, in the order it happened.
constexpr const char* kDeviceKit = R"(
transcript = []

def checksum(text):
    return b'%04X' % (sum(b - 256 if b > 127 else b for b in text) & 0xFFFF)

def line(status, items):
    body = b'~' + status + b'|' + items + b'|'
    return body + checksum(body) + b'|\r\n'

def expect(word):
    body = b'~' + word + b'|}|'
    want = body + checksum(body) + b'|\r\n'
    got = s.read(len(want))
    transcript.append(got)
    if got != want:
        sys.stderr.write('expected %r, got %r\n' % (want, got))
        sys.exit(3)

def answer(data):
    transcript.append(data)
    s.write(data)
    s.flush()
)";

constexpr const char* kDevice = R"(
expect(b'ID'); answer(line(b'ACK', b'NAME E9 Med}SN 1234}'))
expect(b'STCNG'); answer(line(b'ACK', b'CHG 1}'))
expect(b'STATUS'); answer(line(b'ACK', b'ACTY RUN}PRG 2}'))
expect(b'TEMP')
long = line(b'ACK', b'T1 ' + b'1' * 90 + b'}T2 ' + b'2' * 60 + b'}')
answer(long[:80]); expect(b'CONT')
answer(long[80:160]); expect(b'CONT')
answer(long[160:])
expect(b'STCNG'); answer(line(b'ACK', b'CHG 2}'))
expect(b'STATUS'); answer(line(b'ACK', b'ACTY IDLE}'))
expect(b'DLEV'); answer(line(b'NACK', b'E 7}'))
expect(b'SETRMC'); answer(line(b'ACK', b'NAME E9 Med}'))
# The device stops in the middle of its answer.
expect(b'STCNG'); answer(b'~ACK|CH')
time.sleep(0.2)
open(TRANSCRIPT, 'wb').write(b''.join(transcript))
)";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The traffic log lands below the user's application data, here a folder
// of the test's own.
class ModBusDevice : public SerialDeviceTest {
 protected:
  void SetUp() override {
    SerialDeviceTest::SetUp();
    setenv("XDG_CONFIG_HOME", (Dir() / "config").c_str(), 1);
  }
  void TearDown() override {
    SerialDeviceTest::TearDown();
    unsetenv("XDG_CONFIG_HOME");
  }
};

TEST_F(ModBusDevice, CycleOfAScriptedDeviceThatStopsMidLine) {
  const fs::path& dir = Dir();
  ASSERT_TRUE(StartDevice("TRANSCRIPT = '" + (dir / "transcript").string() + "'\n" + kDeviceKit + kDevice));

  CUptime uptime;
  ULONGLONG before = uptime.GetHundredths();
  ASSERT_EQ(OpenSession(CLSID_ComProtocolModBus), S_OK);
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  EXPECT_TRUE(WaitForRecords(5, kEventBound));
  StopSession();
  ULONGLONG after = uptime.GetHundredths();

  const std::vector<std::string> expected = {
      "ID|NAME E9 Med}SN 1234}",
      "STATUS|ACTY RUN}PRG 2}",
      "TEMP|T1 " + std::string(90, '1') + "}T2 " + std::string(60, '2') + "}",
      "STATUS|ACTY IDLE}",
      // The answer to SETRMC counts as the answer to ID.
      "ID|NAME E9 Med}",
  };
  std::vector<Bytes> records = Records();
  ASSERT_EQ(records.size(), expected.size());
  const std::regex layout("(.*)UPTIME ([0-9]+)\\}\r\n");
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    std::string text(records[i].begin(), records[i].end());
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, layout)) << text;
    EXPECT_EQ(m[1].str(), expected[i]);
    ULONGLONG stamp = std::stoull(m[2].str());
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
  }
  // Everything written and read, in the order it happened, and nothing else.
  std::string transcript = FileText(dir / "transcript");
  EXPECT_FALSE(transcript.empty());
  EXPECT_EQ(FileText(dir / "config/Quorvane/Kelo/Log/ModBusLogNeu.txt"), transcript);
}

// A device that refuses the log-in to every request until the test lets it
// answer; it holds its answer to the fourth, so the message stands meanwhile.
constexpr const char* kRefusingDevice = R"(
import os
expect(b'ID'); answer(line(b'ACK', b'LOGER 1}'))
expect(b'SETRMC'); answer(line(b'ACK', b'LOGER 1}'))
expect(b'SETRMC'); answer(line(b'ACK', b'LOGER 1}'))
expect(b'SETRMC')
deadline = time.monotonic() + 60
while not os.path.exists(ANSWER):
    if time.monotonic() > deadline:
        sys.exit(4)
    time.sleep(0.01)
answer(line(b'ACK', b'NAME E9 Med}'))
expect(b'STCNG')
)";

TEST_F(ModBusDevice, ARefusedLogInIsSaidInTheDeviceMessageUntilTheDeviceAnswers) {
  const fs::path let_answer = Dir() / "answer";
  ASSERT_TRUE(StartDevice("ANSWER = '" + let_answer.string() + "'\n" + kDeviceKit + kRefusingDevice));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolModBus), S_OK);

  const std::string refused = kelo::text::Utf8ToAnsi(RefusalText("LOGER"));
  ASSERT_FALSE(refused.empty());
  EXPECT_TRUE(WaitFor([&] { return DeviceMessage() == refused; }, kEventBound)) << DeviceMessage();
  EXPECT_TRUE(Records().empty());

  std::ofstream(let_answer).put('1');
  EXPECT_TRUE(WaitForRecords(1, kEventBound));
  EXPECT_TRUE(WaitFor([&] { return DeviceMessage().empty(); }, kEventBound)) << DeviceMessage();
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  StopSession();
}

}  // namespace
