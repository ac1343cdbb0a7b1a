// The Webeco poll through the serial transport against a python3-serial
// device on a pseudo-terminal pair that checks every request and answers
// with CRC-16/XMODEM from python3-crcmod.
#include <gtest/gtest.h>

#include <chrono>

#include "protocols/testing/serial_test_fixture.h"
#include "protocols/webeco/protocol_webeco.h"
#include "protocols/webeco/tests/webeco_test_support.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::webeco {

using kelo::protocols::CLSID_ComProtocolWebeco;

namespace {

using kelo::sys::testing::kEventBound;

using namespace std::chrono_literals;
using namespace kelo::protocol_testing;
using namespace webeco_test;

// Plays two rounds; the answer to the fifth request of the first round has
// a wrong CRC, so that request must come again.
constexpr char kDevice[] = R"(import crcmod.predefined
crc = crcmod.predefined.mkCrcFun('xmodem')
REQUESTS = [bytes([0x29, 2 if a in (531, 444) else 6, 0, a >> 8, a & 0xFF]) for a in
            (531, 444, 800, 801, 960, 963, 961, 962, 964, 965)]
REQUESTS = [r + struct.pack('>H', crc(r)) for r in REQUESTS]
def value(i):
    return bytes([1 if i == 0 else 0x80]) if i < 2 else bytes([0x10 * i, i, 0xA5, 0xF0 + i])
def request():
    seen = b''
    end = time.time() + 10
    while time.time() < end:
        seen += s.read(1)
        if len(seen) >= 7 and seen[-7] == 0x29 and crc(seen[-7:]) == 0:
            return seen[-7:]
    sys.exit(4)
for round in range(2):
    for i, expected in enumerate(REQUESTS):
        if request() != expected: sys.exit(10 + i)
        if round == 0 and i == 4:
            s.write(value(i) + b'\x00\x00'); s.flush()
            if request() != expected: sys.exit(30)
        s.write(value(i) + struct.pack('>H', crc(value(i)))); s.flush()
time.sleep(0.3)
)";

using WebecoLink = SerialDeviceTest;

TEST_F(WebecoLink, AScriptedDeviceIsReadRoundByRoundIntoRecords) {
  ASSERT_TRUE(StartDevice(kDevice));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolWebeco), S_OK);
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  EXPECT_TRUE(WaitForRecords(2, kEventBound));
  StopSession();

  std::vector<Bytes> records = Records();
  ASSERT_EQ(records.size(), 2u);
  for (const Bytes& r : records) EXPECT_EQ(Hex(WithoutUptime(r)), Hex(Record()));
}

}  // namespace

}  // namespace kelo::webeco
