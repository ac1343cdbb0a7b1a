// The Profitronic protocol end to end: a python3-serial controller on a
// socat pseudo-terminal pair, the serial transport and a recording parser.
#include <gtest/gtest.h>

#include <chrono>

#include "protocols/profitronic/protocol_profitronic.h"
#include "protocols/profitronic/tests/profitronic_test_support.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::profitronic {

using kelo::protocols::CLSID_ComProtocolProfitronic;

namespace {

using kelo::sys::testing::kEventBound;

using namespace std::chrono_literals;
using namespace profitronic_test;
using kelo::protocol_testing::SerialDeviceTest;

// Helpers of the scripted controller; the data match ProcessData and Protocol.
constexpr const char* kController = R"(
s.timeout = 10

def expect(request):
    got = s.read(len(request))
    if got != request:
        sys.exit('read %r, expected %r' % (got, request))

def command(b0, b1, b2, b3):
    return bytes([b0, b1, b2, b3, (b0 + b1 + b2 + b3) & 0xFF])

def blocks(data):
    for i in range(0, len(data), 4):
        part = data[i:i + 4]
        s.write(part + bytes([sum(part) & 0xFF]))
        expect(b'\x00')

def read(request, data):
    expect(request)
    s.write(b'\x00')
    blocks(data)

def process_data(state, text=b''):
    data = bytearray((0x30 + i % 64) & 0xFF for i in range(154))
    data[3] = state
    data[106:] = (text + bytes(48))[:48]
    return bytes(data)

def protocol(valid, seed=1):
    data = bytearray((seed * 7 + i * 13) & 0xFF for i in range(336))
    check = 0x55
    for i in range(3, 332):
        check ^= data[i]
    data[332] = check if valid else check ^ 0xFF
    return bytes(data)

ask_process_data = command(0x82, 0x06, 0, 154)
def read_protocol(data):
    read(command(0x82, 0x05, 0, 255), data[:255])
    read(command(0x82, 0x05, 1, 81), data[255:])

def opening():
    expect(command(0x11, 0, 0, 2))
    s.write(b'\x00')
    blocks(b'\xaa\xbb')
    expect(command(0x21, 0, 0, 0))
    s.write(b'\x00')
)";

using ProfitronicSerial = SerialDeviceTest;

TEST_F(ProfitronicSerial, CycleAndItsProtocolReachTheParser) {
  ASSERT_TRUE(StartDevice(std::string(kController) + R"(
opening()
read(ask_process_data, process_data(0))
read(ask_process_data, process_data(1))
read_protocol(protocol(False, 9))
read(ask_process_data, process_data(2, b'PRG 4'))
read(ask_process_data, process_data(0))
read_protocol(protocol(True))
read(ask_process_data, process_data(0))
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolProfitronic), S_OK);
  ASSERT_TRUE(WaitForRecords(6, kEventBound));
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  std::vector<Bytes> expected = {
      Record(6, ProcessData(0)),         Record(6, ProcessData(1)), Record(6, ProcessData(2, "PRG 4")),
      Record(6, ProcessData(0)),         Record(5, Protocol(true)), Record(6, ProcessData(0)),
  };
  std::vector<Bytes> records = Records();
  ASSERT_GE(records.size(), expected.size());
  records.resize(expected.size());
  EXPECT_EQ(records, expected);
}

TEST_F(ProfitronicSerial, ControllerSilentInsideTheProcessData) {
  // Ten blocks, then nothing: after 5 s the command is sent again and only the
  // complete second transfer becomes a record.
  ASSERT_TRUE(StartDevice(std::string(kController) + R"(
opening()
expect(ask_process_data)
s.write(b'\x00')
blocks(process_data(1)[:40])
read(ask_process_data, process_data(0))
)"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolProfitronic), S_OK);
  ASSERT_TRUE(WaitForRecords(1, kEventBound));
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  EXPECT_EQ(Records().front(), Record(6, ProcessData(0)));
}

}  // namespace

}  // namespace kelo::profitronic
