// The Sirona value poll through the serial transport against a scripted
// device on a pseudo-terminal pair.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "protocols/sirona/protocol_sirona.h"
#include "protocols/sirona/sirona_values.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/wait_for.h"

namespace {

using kelo::sys::testing::kEventBound;
using kelo::protocols::CLSID_ComProtocolSirona;

using namespace std::chrono_literals;
using namespace kelo::protocol_testing;

// The device answers the codes it is asked in the table's order with
// VALUES[code]; a request other than the one expected ends the script with
// the request's index + 10.
const char* kDevicePrelude = R"(
CODES = [0x0039, 0x0037, 0x001A, 0x001B, 0x0020, 0x0021, 0x200B, 0x200D,
         0x2000, 0x2001, 0x2002, 0x2053, 0x2054, 0x2055]
def expect(index):
    if s.read(2) != bytes([CODES[index] >> 8, CODES[index] & 255]):
        sys.exit(index + 10)
def answer(index, value, check_error=0):
    c = CODES[index]
    s.write(bytes([((c >> 8) + (c & 255) + value + check_error) & 255, value])); s.flush()
)";

class SironaSerial : public SerialDeviceTest {
 protected:
  bool StartSirona(const std::string& body) { return StartDevice(std::string(kDevicePrelude) + body); }
};

TEST_F(SironaSerial, RoundBecomesOneRecordAndAWrongAnswerIsAskedAgain) {
  ULONGLONG before = GetTickCount();
  ASSERT_TRUE(StartSirona(R"(
for i in range(14):
    expect(i)
    if i == 5:
        answer(i, 0xEE, check_error=1)
        expect(i)
    if i == 9:
        # Split across two reads of the host.
        c = CODES[i]
        s.write(bytes([((c >> 8) + (c & 255) + 0x60 + i) & 255])); s.flush(); time.sleep(0.05)
        s.write(bytes([0x60 + i])); s.flush()
    else:
        answer(i, 0x60 + i)
expect(0)
time.sleep(0.2)
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolSirona), S_OK);
  ASSERT_TRUE(WaitForLink(kEventBound));
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  WaitForRecords(1, kEventBound);
  StopSession();
  ULONGLONG after = GetTickCount();

  std::vector<Bytes> records = Records();
  ASSERT_EQ(records.size(), 1u);
  const Bytes& r = records[0];
  ASSERT_EQ(r.size(), 37u);
  ULONGLONG hundredths = 0;
  for (int b = 7; b >= 0; --b) hundredths = (hundredths << 8) | r[5 + b];
  EXPECT_GE(hundredths, before / 10);
  EXPECT_LE(hundredths, after / 10);
  Bytes want(37, 0);
  want[0] = 0xED, want[1] = 0xFE, want[2] = 37, want[13] = 1;
  std::copy(r.begin() + 5, r.begin() + 13, want.begin() + 5);
  for (size_t i = 0; i < kelo::sirona::kValueCodes.size(); ++i) {
    want[kelo::sirona::kValueCodes[i].record_offset] = static_cast<BYTE>(0x60 + i);
  }
  BYTE sum = 0;
  for (size_t i = 0; i < 36; ++i) sum = static_cast<BYTE>(sum + want[i]);
  want[36] = sum;
  EXPECT_EQ(Hex(r), Hex(want));
}

TEST_F(SironaSerial, DeviceStoppingInMidRoundHandsNothingOn) {
  ASSERT_TRUE(StartSirona(R"(
for i in range(6):
    expect(i)
    answer(i, i)
expect(6)
s.write(b'\x20')
s.flush()
time.sleep(0.3)
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolSirona), S_OK);
  ASSERT_TRUE(WaitForLink(kEventBound));
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  EXPECT_FALSE(WaitForRecords(1, 300ms));
  StopSession();
  EXPECT_TRUE(Records().empty());
}

}  // namespace
