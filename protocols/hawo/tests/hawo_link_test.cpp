// The Hawo dialogue through the serial transport against a python3-serial
// sealer on a pseudo-terminal pair that checks every command it receives.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "protocols/hawo/protocol_hawo.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/testing/wait_for.h"

namespace {

using kelo::sys::testing::kEventBound;
using kelo::protocols::CLSID_ComProtocolHawoGeneric;
using kelo::protocols::CLSID_ComProtocolHawoUsb;

using namespace std::chrono_literals;
using namespace kelo::protocol_testing;

// The sealer: an HM 20 whose counter moves. The first sealing is read out
// whole (one value refused by an "OK" in its answer); with `stall`, a
// second follows, during which the sealer stops answering at the date of
// expiry.
std::string SealerScript(bool stall) {
  return std::string("STALL = ") + (stall ? "True" : "False") + R"(
def expect(command):
    line = s.read_until(b'\r\n')
    if line != command.encode() + b'\r\n':
        print('expected', command, 'got', line, file=sys.stderr)
        sys.exit(3)
def dialogue(pairs):
    for command, answer in pairs:
        expect(command)
        s.write(answer.encode() + b'\r\n'); s.flush()
dialogue([('RF59', 'HM 20'), ('RF51', '  1234 '), ('RF8 S', '0000100'), ('RF8 S', '0000101')])
dialogue([('RF22', '121'), ('RF21', '1500'), ('RF20', '2.5'), ('RF2', '21.12.2026 14:35'),
          ('RF5', 'Meier\r\nOK'), ('RF5', 'Meier'), ('RF6', '42'), ('RF4', 'CH-77'), ('RF3 A', '21.06.2027')])
if not STALL:
    expect('RF8 S')
    sys.exit(0)
dialogue([('RF8 S', '0000102')])
dialogue([('RF22', '122'), ('RF21', '1400'), ('RF20', '3.0'), ('RF2', '22.12.2026 09:05'),
          ('RF5', 'Schulz'), ('RF6', '43'), ('RF4', 'CH-78')])
expect('RF3 A')
s.timeout = 15  # the protocol waits out its answer time-out first
expect('RF8 S')
)";
}

Bytes Binary(DWORD counter, BYTE temperature, const BYTE time[6], const std::string& duration,
             const std::string& pressure, const std::string& user, DWORD user_counter) {
  Bytes r(54, 0);
  auto put32 = [&](size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) r[at + i] = static_cast<BYTE>(v >> (8 * i));
  };
  put32(0, 1234), put32(4, counter), put32(8, user_counter);
  r[12] = 2, r[13] = temperature;
  std::copy(time, time + 6, r.begin() + 15);
  std::copy(duration.begin(), duration.end(), r.begin() + 21);
  std::copy(pressure.begin(), pressure.end(), r.begin() + 27);
  std::copy(user.begin(), user.end(), r.begin() + 32);
  return r;
}

class HawoLink : public SerialDeviceTest {
 protected:
  std::vector<Bytes> RunSealer(const CLSID& clsid, size_t records, bool stall) {
    EXPECT_TRUE(StartDevice(SealerScript(stall)));
    EXPECT_EQ(OpenSession(clsid), S_OK);
    EXPECT_EQ(WaitDevice(kEventBound), 0);
    EXPECT_TRUE(WaitForRecords(records, kEventBound));
    StopSession();
    return Records();
  }
};

// The second sealing's date of expiry never comes: after 4 s its record
// goes to the parser without it, and polling resumes.
TEST_F(HawoLink, AUsbSealerGivesOneBinaryRecordPerSealing) {
  std::vector<Bytes> records = RunSealer(CLSID_ComProtocolHawoUsb, 2, true);
  ASSERT_EQ(records.size(), 2u);
  const BYTE first[6] = {0x21, 0x12, 0x20, 0x26, 0x14, 0x35}, second[6] = {0x22, 0x12, 0x20, 0x26, 0x09, 0x05};
  EXPECT_EQ(Hex(records[0]), Hex(Binary(101, 121, first, "2.5", "1500", "Meier", 42)));
  EXPECT_EQ(Hex(records[1]), Hex(Binary(102, 122, second, "3.0", "1400", "Schulz", 43)));
}

TEST_F(HawoLink, AGenericSealerGivesOneTextRecordPerSealing) {
  std::vector<Bytes> records = RunSealer(CLSID_ComProtocolHawoGeneric, 1, false);
  ASSERT_EQ(records.size(), 1u);
  auto text = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
  EXPECT_EQ(Hex(records[0]), Hex(text("1234\nMeier\nCH-77\n21.06.2027\n0000101\n21.12.2026 14:35\n121\n1500\n2.5\n2\r")));
}

}  // namespace
