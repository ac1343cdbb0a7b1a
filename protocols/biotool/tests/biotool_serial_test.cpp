// The Biotool protocol through the serial transport against a scripted
// device on a pseudo-terminal pair.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "protocols/biotool/protocol_biotool.h"
#include "protocols/biotool/tests/biotool_test_support.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/wait_for.h"

namespace {

using kelo::sys::testing::kEventBound;
using kelo::protocols::CLSID_ComProtocolBiotool;

using namespace std::chrono_literals;
using namespace biotool_test;
using namespace kelo::protocol_testing;

// The device's frames and its checks of what the host sends. A command
// other than the one expected ends the script with that command's code.
const char* kDevicePrelude = R"(
def frame(payload):
    n = len(payload) + 5
    f = bytes([0xA5, 0xF0, n >> 8, n & 255]) + bytes(payload)
    return f + bytes([sum(f) & 255])
def expect(code):
    if s.read(6) != frame([code]):
        sys.exit(code)
def answer(length, flag_at, flag):
    payload = [(0x30 + i) & 255 for i in range(length - 5)]
    payload[flag_at - 4] = flag
    return frame(payload)
IDENTIFY, READ, PROTOCOL = 0x49, 0x52, 0x50
)";

class BiotoolSerial : public SerialDeviceTest {
 protected:
  bool StartBiotool(const std::string& body) { return StartDevice(std::string(kDevicePrelude) + body); }

  // Each record against its expected bytes, the up-time taken within the test.
  void ExpectRecords(const std::vector<Bytes>& expected, ULONGLONG before) {
    // Read once the records are in, as the upper bound for their up-times; the lower bound must be
    // taken before the device starts.
    ULONGLONG after = GetTickCount();
    std::vector<Bytes> records = Records();
    // The sizes are asserted, not just expected, because the loop uses one index for both lists.
    ASSERT_EQ(records.size(), expected.size());
    ULONGLONG previous = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(records[i].size(), expected[i].size());
      ULONGLONG hundredths = 0;
      // Bytes 5 to 12 hold the up-time with the lowest byte first, so the loop starts at the
      // highest: E8 03 followed by six zeros gives 0x3E8, which is 1000 units or 10 seconds.
      for (int b = 7; b >= 0; --b) hundredths = (hundredths << 8) | records[i][5 + b];
      EXPECT_GE(hundredths, before / 10);
      EXPECT_LE(hundredths, after / 10);
      // Equal values are allowed, as two answers can fall within the same 10 ms.
      EXPECT_GE(hundredths, previous);
      previous = hundredths;
      Bytes want = expected[i];
      // The expected records are built with tick 0; taking over the real up-time lets the
      // comparison cover all other bytes.
      std::copy(records[i].begin() + 5, records[i].begin() + 13, want.begin() + 5);
      EXPECT_EQ(Hex(records[i]), Hex(want));
    }
  }
};

// The script waits for the read command twice, since the spoilt answer must be asked for again and
// leave no record. The protocol answer comes in two halves 50 ms apart and has A5 F0 in its
// payload, which must not be taken for a new frame.
TEST_F(BiotoolSerial, DialogueRecordsEveryAnswerAndDropsTheWrongOne) {
  ULONGLONG before = GetTickCount();
  ASSERT_TRUE(StartBiotool(R"(
expect(IDENTIFY); s.write(answer(24, 19, 1)); s.flush()
expect(READ)
bad = bytearray(answer(30, 21, 1)); bad[-1] ^= 0x5A
s.write(bytes(bad)); s.flush()
expect(READ); s.write(answer(30, 21, 1)); s.flush()
expect(PROTOCOL)
p = frame([0x50, 0x10, 0x00, 0xA5, 0xF0])
s.write(p[:5]); s.flush(); time.sleep(0.05); s.write(p[5:]); s.flush()
expect(READ); s.write(answer(30, 21, 0)); s.flush()
time.sleep(0.3)
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolBiotool), S_OK);
  ASSERT_TRUE(WaitForLink(kEventBound));
  // Exit code 0 means that each expected command arrived; 82, for example, would mean that
  // something else came where the read command was due.
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  WaitForRecords(4, kEventBound);
  StopSession();
  Bytes protocol_answer = Frame({0x50, 0x10, 0x00, 0xA5, 0xF0});
  ExpectRecords(
      {Record(0, 0, Identify(1)), Record(2, 0, Read(1)), Record(1, 0, protocol_answer), Record(2, 0, Read(0))}, before);
}

// The device sends 7 of the 11 bytes of its protocol answer and ends, so the two records before it
// are all that may remain.
TEST_F(BiotoolSerial, DeviceStoppingInsideAnAnswerLeavesTheAnswersBeforeIt) {
  ULONGLONG before = GetTickCount();
  ASSERT_TRUE(StartBiotool(R"(
expect(IDENTIFY); s.write(answer(24, 19, 1)); s.flush()
expect(READ); s.write(answer(30, 21, 1)); s.flush()
expect(PROTOCOL); s.write(frame([1, 2, 3, 4, 5, 6])[:7]); s.flush()
time.sleep(0.3)
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolBiotool), S_OK);
  ASSERT_TRUE(WaitForLink(kEventBound));
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  // The half answer never becomes a record.
  EXPECT_FALSE(WaitForRecords(3, 300ms));
  StopSession();
  ExpectRecords({Record(0, 0, Identify(1)), Record(2, 0, Read(1))}, before);
}

}  // namespace
