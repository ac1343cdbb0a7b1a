// The sealer protocol end to end: a python3-serial sealer on a socat
// pseudo-terminal pair, the serial transport and a recording parser.
#include <gtest/gtest.h>

#include <chrono>

#include "protocols/melag/protocol_melag.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/testing/wait_for.h"

namespace {

using kelo::sys::testing::kEventBound;
using kelo::protocols::CLSID_ComProtocolMelag;

using namespace std::chrono_literals;
using namespace kelo::protocol_testing;

// The sealer: frames with their XOR check, every request checked as it comes.
constexpr const char* kSealer = R"(
def frame(command, data):
    check = command
    for b in data:
        check ^= b
    return bytes([1, command]) + bytes(data) + bytes([check])

def expect(request):
    got = s.read(len(request))
    if got != request:
        sys.stderr.write('expected %r, got %r\n' % (request, got))
        sys.exit(3)

def send(data):
    s.write(data)
    s.flush()
    time.sleep(0.15)

connect = bytearray(b'MELAG 17 ' + bytes(12))
connect[9:11] = struct.pack('<H', 1)
connect[11:13] = struct.pack('<H', 12)
expect(b'\x01\x41\x41')
send(frame(0x41, connect))
send(frame(0x50, b''))
expect(b'\x01\x50\x50')
protocol = frame(0x42, bytes(range(0x80, 0x80 + 62)))
s.write(protocol[:30]); s.flush(); time.sleep(0.1)
send(protocol[30:])
expect(b'\x01\x42\x42')
send(frame(0x53, b'\x10\x20\x30\x40\x50'))
expect(b'\x01\x53\x53')
# The sealer stops in the middle of a frame.
s.write(protocol[:20]); s.flush(); time.sleep(0.2)
)";

Bytes Frame(BYTE command, Bytes data) {
  Bytes frame{0x01, command};
  BYTE check = command;
  for (BYTE b : data) check ^= b;
  frame.insert(frame.end(), data.begin(), data.end());
  frame.push_back(check);
  return frame;
}

Bytes Record(const Bytes& answer) {
  size_t total = answer.size() + 6;
  Bytes record{0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 1, 1};
  record.insert(record.end(), answer.begin(), answer.end());
  return record;
}

using MelagDevice = SerialDeviceTest;

TEST_F(MelagDevice, DialogueWithAScriptedSealerThatStopsMidFrame) {
  ASSERT_TRUE(StartDevice(kSealer));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolMelag), S_OK);
  EXPECT_EQ(WaitDevice(kEventBound), 0);

  Bytes connect{'M', 'E', 'L', 'A', 'G', ' ', '1', '7', ' ', 1, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Bytes protocol_data;
  for (int i = 0; i < 62; ++i) protocol_data.push_back(static_cast<BYTE>(0x80 + i));
  std::vector<Bytes> expected = {Record(Frame(0x41, connect)), Record(Frame(0x50, {})),
                                 Record(Frame(0x42, protocol_data)), Record(Frame(0x53, {0x10, 0x20, 0x30, 0x40, 0x50}))};
  EXPECT_TRUE(WaitForRecords(expected.size(), kEventBound));
  StopSession();
  // The half frame reached nobody.
  EXPECT_EQ(Records(), expected);
}

}  // namespace
