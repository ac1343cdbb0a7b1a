// The autoclave poll end to end: a python3-serial autoclave on a socat
// pseudo-terminal pair, the serial transport and a recording parser.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "protocols/euronda/protocol_euronda.h"
#include "platform/corelib/system/uptime.h"
#include "protocols/testing/euronda_autoclave_link.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/testing/wait_for.h"

namespace {

using kelo::sys::testing::kEventBound;
using kelo::protocols::CLSID_ComProtocolEuronda;
using kelo::corelib::CUptime;

using namespace std::chrono_literals;
using namespace kelo::protocol_testing;

// The autoclave checks every request against the frame it rebuilds
// (protocols/testing/euronda_autoclave_link.h) and answers.
const std::string kAutoclave = std::string(kEurondaAutoclaveLink) + R"(
def answer(data):
    s.write(data)
    s.flush()

machine = b'0C' + spelled(b'E9 Next') + b'\t00' + b'12345678234567893456784567890156789012345678901234567890' + b'\tZZ'
names = {0: b'Chamber', 1: b'Steam&gen', 2: b'Jacket', 3: b'Pressure', 5: b'Air&filter'}
expect(b'0C0000')
answer(frame(machine)[:20]); time.sleep(0.1); answer(frame(machine)[20:])
for index in (0, 1, 2, 3, 5):
    expect(b'06%04X' % index)
    reply = frame(b'06%04X' % index + spelled(names[index]) + b'\t')
    if index == 2:
        # A reply with a wrong CRC is dropped and the request comes again.
        answer(reply[:-3] + b'00\x03')
        expect(b'06%04X' % index)
    answer(reply)
# After the record and the rest, the next poll; the autoclave stops mid-answer.
expect(b'0C0000')
answer(frame(machine)[:15])
time.sleep(0.2)
)";

Bytes ExpectedRecord() {
  Bytes r(159, 0);
  r[0] = 0xED, r[1] = 0xFE, r[2] = 159, r[4] = 1;
  auto put = [&r](size_t offset, const std::string& text) { std::copy(text.begin(), text.end(), r.begin() + offset); };
  put(13, "E9 Next");
  put(35, "12345678"), put(44, "23456789"), put(53, "345678"), put(60, "45678901"), put(69, "567890");
  put(76, "1234"), put(81, "5678"), put(86, "9012"), put(91, "34"), put(94, "56"), put(97, "78"), put(100, "90");
  put(103, "Chamber"), put(114, "Steam.gen"), put(125, "Jacket"), put(136, "Pressure"), put(147, "Air.filter");
  return r;
}

using EurondaDevice = SerialDeviceTest;

TEST_F(EurondaDevice, PollOfAScriptedAutoclaveThatStopsMidAnswer) {
  ASSERT_TRUE(StartDevice(kAutoclave));

  CUptime uptime;
  ULONGLONG before = uptime.GetHundredths();
  ASSERT_EQ(OpenSession(CLSID_ComProtocolEuronda), S_OK);
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  EXPECT_TRUE(WaitForRecords(1, kEventBound));
  StopSession();
  ULONGLONG after = uptime.GetHundredths();

  // One record: the half answer of the second poll never made one.
  std::vector<Bytes> records = Records();
  ASSERT_EQ(records.size(), 1u);
  Bytes record = records[0];
  ASSERT_EQ(record.size(), 159u);
  ULONGLONG stamp = 0;
  for (int i = 7; i >= 0; --i) stamp = (stamp << 8) | record[5 + i];
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  BYTE sum = 0;
  for (size_t i = 0; i < 158; ++i) sum = static_cast<BYTE>(sum + record[i]);
  EXPECT_EQ(record[158], sum);
  // Apart from the up-time and the sum, the layout byte for byte.
  std::fill(record.begin() + 5, record.begin() + 13, 0);
  record[158] = 0;
  EXPECT_EQ(Hex(record), Hex(ExpectedRecord()));
}

}  // namespace
