// A device poll end to end: the serial transport creates it from the
// device's connection, runs it on a pseudo-terminal pair made by socat, and
// a python3-serial script with python3-crcmod plays the device.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "protocols/ng/crc16.h"
#include "protocols/poll_simple/protocol_poll.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/testing/wait_for.h"

using kelo::protocols::CCrc16ModBus;

namespace kelo::poll_simple {

using kelo::protocols::CLSID_ComProtocolPollShpLaboklav;

namespace {

using kelo::sys::testing::kEventBound;

using namespace std::chrono_literals;
using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::SerialDeviceTest;

using PollOverSerial = SerialDeviceTest;

Bytes Record(const std::string& payload) {
  Bytes record = {0xED, 0xFE, static_cast<BYTE>(payload.size() + 6), static_cast<BYTE>((payload.size() + 6) >> 8),
                  0x01, 0x00};
  record.insert(record.end(), payload.begin(), payload.end());
  return record;
}

// Blocks at 0 and 12, a block with a bad check sum that sends the reader
// back to 0, and a last block there: only the good blocks reach the parser.
TEST_F(PollOverSerial, LaboklavReadsBlocksAndStartsOverAfterABadOne) {
  // The device exits with 0 once its whole part went as scripted.
  ASSERT_TRUE(StartDevice(
      "import crcmod.predefined\n"
      "f = crcmod.predefined.mkPredefinedCrcFun('modbus')\n"
      "def crc(b): c = f(bytes(b)); return bytes(b) + bytes([c & 255, c >> 8])\n"
      "def request(pos): return crc(bytes([0, 0x1F]) + pos.to_bytes(6, 'big') + bytes([0, 1]))\n"
      "def block(pos, data): return crc(bytes([0, 0x1F]) + pos.to_bytes(6, 'big') + bytes(4) + len(data).to_bytes(2, 'big') + data)\n"
      "for pos, answer in [(0, block(0, b'ABCDEFGHIJKL')), (12, block(12, b'MNOPQR')[:-1] + b'\\x00'),\n"
      "                    (0, block(0, b'abcdef'))]:\n"
      "    r = s.read(12)\n"
      "    if r != request(pos): sys.exit('request %s, not %s' % (r.hex(), request(pos).hex()))\n"
      "    s.write(answer); s.flush()\n"
      "sys.exit(0)\n"));
  ASSERT_EQ(OpenSession(CLSID_ComProtocolPollShpLaboklav), S_OK);
  auto crc = [](std::string b) {
    CCrc16ModBus c;
    c.UpdateBlock(b.data(), static_cast<ULONG>(b.size()), true);
    return b + static_cast<char>(c.GetValue() & 0xFF) + static_cast<char>(c.GetValue() >> 8);
  };
  std::string zero(6, '\0'), four(4, '\0');
  std::string first = crc(std::string("\x00\x1F", 2) + zero + four + std::string("\x00\x0C", 2) + "ABCDEFGHIJKL");
  std::string last = crc(std::string("\x00\x1F", 2) + zero + four + std::string("\x00\x06", 2) + "abcdef");
  int exit_code = WaitDevice(kEventBound);
  ASSERT_NE(exit_code, -1) << "the device did not end";
  EXPECT_EQ(exit_code, 0) << "the device saw another request";
  EXPECT_TRUE(WaitForRecords(2, kEventBound));
  EXPECT_EQ(StopSession(), S_OK);
  EXPECT_EQ(Records(), (std::vector<Bytes>{Record(first), Record(last)}));
}

}  // namespace

}  // namespace kelo::poll_simple
