// The Heraeus protocol end to end: a python3-serial oven controller on a
// socat pseudo-terminal pair, the serial transport and a recording parser.
#include <gtest/gtest.h>

#include <chrono>

#include "protocols/heraeus/protocol_heraeus.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/testing/wait_for.h"

namespace {

using kelo::sys::testing::kEventBound;
using kelo::protocols::CLSID_ComProtocolHeraeusBox;

using namespace std::chrono_literals;
using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::SerialDeviceTest;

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

using HeraeusSerial = SerialDeviceTest;

const Bytes kExpected{0xED, 0xFE, 23, 0, 0, 1, 0x11, 0x21, 0x22, 0x31, 0x32, 0x41, 0x42, 0x43, 0x51};

TEST_F(HeraeusSerial, TwoRoundsReachTheParser) {
  ASSERT_TRUE(StartDevice(std::string(kController) + R"(
for round in range(2):
    for number in range(1, 6):
        step(number)
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolHeraeusBox), S_OK);
  ASSERT_TRUE(WaitForRecords(2, kEventBound));
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  std::vector<Bytes> records = Records();
  EXPECT_EQ(Fixed(records[0]), kExpected);
  EXPECT_EQ(Fixed(records[1]), kExpected);
  // Rounds are at least the pause after a record apart, in 10 ms units.
  EXPECT_GE(UptimeOf(records[1]), UptimeOf(records[0]) + 80);
}

TEST_F(HeraeusSerial, ControllerSilentInsideARound) {
  // The third request goes unanswered twice; it is repeated every second and
  // the round then completes with the values read before the silence.
  ASSERT_TRUE(StartDevice(std::string(kController) + R"(
step(1)
step(2)
expect(request(codes[2]))
expect(request(codes[2]))
for number in range(3, 6):
    step(number)
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolHeraeusBox), S_OK);
  ASSERT_TRUE(WaitForRecords(1, kEventBound));
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  EXPECT_EQ(Fixed(Records().front()), kExpected);
}

}  // namespace
