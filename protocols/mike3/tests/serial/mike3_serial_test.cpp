// The Mike3 protocol end to end: a python3-serial controller on a socat
// pseudo-terminal pair, the serial transport and a recording parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "protocols/mike3/protocol_mike3.h"
#include "protocols/mike3/tests/mike3_test_support.h"
#include "protocols/mike3/tests/serial/controller_script.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::mike3 {

using kelo::protocols::CLSID_ComProtocolMike3;

namespace {

using kelo::sys::testing::kEventBound;

using namespace std::chrono_literals;
using namespace mike3_test;
using kelo::protocol_testing::SerialDeviceTest;

// Helpers of the scripted controller: its answers and what it expects to
// read (the framing), and the data of its answers.
const std::string kController = std::string(kControllerFraming) + R"(
def counting(length, first):
    return bytes((first + i) & 0xFF for i in range(length))

operating_data = counting(7, 0x20) + b'V221' + counting(4, 0x2B)
def operating_state(programme):
    data = bytearray(counting(33, 0x40))
    data[1] = programme
    return bytes(data)
)";

using Mike3Serial = SerialDeviceTest;

TEST_F(Mike3Serial, ProgrammeCycleReachesTheParserAsRecords) {
  ASSERT_TRUE(StartDevice(kController + R"(
exchange(b'\x10\x0f', operating_data)
exchange(b'\x10\x08', operating_state(7))
exchange(b'\x10\x05\x01', counting(9, 0x61))
exchange(b'\x10\x05\x02', counting(9, 0x71))
exchange(b'\x10\x05\x07', counting(9, 0x81))
exchange(b'\x10\x08', operating_state(0))
exchange(b'\x10\x07', counting(31, 0x90))
exchange(b'\x10\x09', counting(33, 0xB0))
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolMike3), S_OK);
  ASSERT_TRUE(WaitForRecords(6, kEventBound));
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  std::vector<Bytes> records = Records();
  ASSERT_GE(records.size(), 6u);
  records.resize(6);
  // Each record carries the up-time of its answer: later answers, later times.
  std::vector<ULONGLONG> uptimes;
  for (const Bytes& record : records) uptimes.push_back(UptimeOf(record));
  EXPECT_GT(uptimes.front(), 0u);
  EXPECT_TRUE(std::is_sorted(uptimes.begin(), uptimes.end()));
  EXPECT_GE(uptimes.back() - uptimes.front(), 300u) << "the input/output round waits 3 s";
  // In hundredths, as the parser's up-time values want them: the 3 s round
  // would be 3000 and more in milliseconds.
  EXPECT_LT(uptimes.back() - uptimes.front(), 3000u) << "hundredths of a second, not milliseconds";
  Bytes op = OperatingData("V221"), running = OperatingState(7), idle = OperatingState(0);
  std::vector<Bytes> expected = {
      Record(2, uptimes[0], {{op, {1, 3}, 2}}),
      Record(3, uptimes[1], {{running, {11, 13}, 2}}),
      Record(1, uptimes[2],
             {{Counting(9, 0x61), {1, 3}, 2}, {Counting(9, 0x71), {1, 3}, 2}, {Counting(9, 0x81), {1, 3}, 2}}),
      Record(3, uptimes[3], {{idle, {11, 13}, 2}}),
      Record(0, uptimes[4], {{Counting(31, 0x90), {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}, 2}}),
      Record(4, uptimes[5], {{Counting(33, 0xB0), {1, 5, 9, 13, 17, 21, 25, 29}, 4}}),
  };
  EXPECT_EQ(records, expected);
}

TEST_F(Mike3Serial, ControllerSilentInsideTheFirstAnswer) {
  // Half an answer, then nothing: after 2 s the host asks again from the start,
  // and only the complete second answer becomes a record.
  ASSERT_TRUE(StartDevice(kController + R"(
expect(b'\x10\x0f')
s.write(answer(operating_data)[:9])
expect(b'\x10\x0f')
exchange(b'', operating_data)
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolMike3), S_OK);
  ASSERT_TRUE(WaitForRecords(1, kEventBound));
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  Bytes op = OperatingData("V221");
  const Bytes first = Records().front();
  EXPECT_EQ(first, Record(2, UptimeOf(first), {{op, {1, 3}, 2}}));
}

}  // namespace

}  // namespace kelo::mike3
