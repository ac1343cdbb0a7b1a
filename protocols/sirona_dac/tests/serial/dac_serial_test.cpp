// The DAC protocols end to end: a python3-serial unit on a socat
// pseudo-terminal pair, the serial transport and a recording parser.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "protocols/sirona_dac/protocol_sirona_dac.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::sirona_dac {

using kelo::protocols::CLSID_ComProtocolDac2000;
using kelo::protocols::CLSID_ComProtocolDacUniversal;

namespace {

using kelo::sys::testing::kEventBound;

using namespace std::chrono_literals;
using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::SerialDeviceTest;

constexpr const char* kTelegrams = R"(
def telegram(b0, b1, b2=0, b3=0):
    return bytes([b0, b1, b2, b3, b0 ^ b1 ^ b2 ^ b3])

def expect(request):
    got = s.read(5)
    if got != request:
        sys.exit('read %r, expected %r' % (got, request))
)";

// A process-data record without its up-time (bytes 5 to 12) and check byte,
// after checking that byte against the sum of the others.
Bytes Fixed(const Bytes& record) {
  if (record.size() != 37) return record;
  BYTE sum = 0;
  for (int i = 0; i < 36; ++i) sum = static_cast<BYTE>(sum + record[i]);
  EXPECT_EQ(record[36], sum);
  Bytes fixed(record.begin(), record.begin() + 5);
  fixed.insert(fixed.end(), record.begin() + 13, record.end() - 1);
  return fixed;
}

class DacSerial : public SerialDeviceTest {
 protected:
  bool StartUnit(const std::string& body) { return StartDevice(std::string(kTelegrams) + body); }
};

TEST_F(DacSerial, UniversalStartUpGivesAProcessDataRecord) {
  ASSERT_TRUE(StartUnit(R"(
dialogue = [
    (telegram(0x39, 0x61), telegram(0x39, 0, 0, 0)),
    (telegram(0x76, 0), telegram(0x76, 0x03, 0x07, 0x00)),
    (telegram(0x75, 0x42), telegram(0x75, 0, 0x02, 0)),
    (telegram(0x77, 0), telegram(0x77, 0x40, 0xE2, 0x01)),
    (telegram(0x73, 0), telegram(0x73, 3, 0, 0)),
    (telegram(0x30, 0), telegram(0x30, 0xF4, 0x01, 0)),
    (telegram(0x31, 0), telegram(0x31, 0x2C, 0x01, 0)),
]
for request, answer in dialogue:
    expect(request)
    s.write(answer)
expect(telegram(0x73, 0))
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolDacUniversal), S_OK);
  ASSERT_TRUE(WaitForRecords(1, kEventBound));
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  // Temperature 104.8, pressure 1.03, serial number 123456, idle.
  EXPECT_EQ(Fixed(Records().front()),
            (Bytes{0xED, 0xFE, 37, 0, 1, 2, 0, 0x04, 0x18, 0, 0, 0, 0, 0x00, 0x67, 0, 0, 0, 0, 0, 0, 0, 0, 0x40,
                   0xE2, 0x01, 0, 0}));
}

TEST_F(DacSerial, Dac2000PassWithAWrongAnswerOnTheWay) {
  ASSERT_TRUE(StartUnit(R"(
table = [(0x650A, (0, 0, 0x39)), (0x650B, (0, 0, 0x05)), (0x6514, (0, 0, 0x39)), (0x6515, (0, 0, 0x30)),
         (0x6516, (0, 0, 0)), (0x6517, (0, 0, 0)), (0x6518, (0, 0, 0x2C)), (0x6519, (0, 0, 0x01)),
         (0x7300, (4, 7, 0)), (0x3000, (0x9A, 0x01, 0)), (0x2C00, (0, 0x19, 0))]
for number, (address, data) in enumerate(table):
    request = telegram(address >> 8, address & 0xFF)
    expect(request)
    if number == 3:
        s.write(telegram(0x66, 0, 0, 0x30))  # the wrong echo goes to the parser raw
        expect(request)
    s.write(telegram(address >> 8, *data))
expect(telegram(0x65, 0x0A))
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolDac2000), S_OK);
  ASSERT_TRUE(WaitForRecords(2, kEventBound));
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  std::vector<Bytes> records = Records();
  ASSERT_EQ(records[0].size(), 18u);
  EXPECT_EQ(Bytes(records[0].begin(), records[0].begin() + 5), (Bytes{0xED, 0xFE, 18, 0, 3}));
  EXPECT_EQ(Bytes(records[0].begin() + 13, records[0].end()), (Bytes{0x66, 0, 0, 0x30, 0x56}));
  // Temperature 100.0, pressure 100.00, 12645 cycles, program 7, state 4.
  EXPECT_EQ(Fixed(records[1]), (Bytes{0xED, 0xFE, 37, 0, 1, 3, 0, 0x03, 0xE8, 0, 0, 0, 0, 0x27, 0x10, 7, 0, 45, 26,
                                      1, 0, 0, 0, 0x39, 0x05, 0x00, 0x04, 0}));
}

}  // namespace

}  // namespace kelo::sirona_dac
