// The Jumo poll through the serial transport against real slaves on a
// pseudo-terminal pair: python3-pymodbus as Modbus RTU slave, and a
// python3-serial device that stops in the middle of an answer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "protocols/jumo/protocol_jumo.h"
#include "protocols/ng/crc16.h"
#include "protocols/testing/serial_test_fixture.h"
#include "platform/sys/testing/wait_for.h"

using kelo::protocols::CCrc16ModBus;

namespace kelo::jumo {

using kelo::protocols::CLSID_ComProtocolJumo;

namespace {

using kelo::sys::testing::kEventBound;

using namespace std::chrono_literals;
using namespace kelo::protocol_testing;
namespace fs = std::filesystem;

// Holding register i of the slave holds 0x1000 + i.
constexpr char kModbusSlave[] = R"(import sys
from pymodbus.server import StartSerialServer
from pymodbus.datastore import ModbusSequentialDataBlock, ModbusSlaveContext, ModbusServerContext
from pymodbus.transaction import ModbusRtuFramer
block = ModbusSequentialDataBlock(0, [0x1000 + i for i in range(256)])
context = ModbusServerContext(slaves={1: ModbusSlaveContext(hr=block, zero_mode=True)}, single=False)
StartSerialServer(context=context, framer=ModbusRtuFramer, port=sys.argv[1], baudrate=9600, timeout=0.05)
)";

class JumoLink : public SerialDeviceTest {
 protected:
  void StartSession() {
    ASSERT_EQ(OpenSession(CLSID_ComProtocolJumo), S_OK);
    ASSERT_TRUE(WaitForLink(kEventBound));
  }
};

// The slave's answer to a read of count registers from start.
Bytes SlaveAnswer(WORD start, WORD count) {
  Bytes frame{0x01, 0x03, static_cast<BYTE>(2 * count)};
  for (WORD i = 0; i < count; ++i) {
    frame.push_back(0x10);
    frame.push_back(static_cast<BYTE>(start + i));
  }
  CCrc16ModBus crc;
  crc.UpdateBlock(frame.data(), static_cast<ULONG>(frame.size()), true);
  frame.push_back(static_cast<BYTE>(crc.GetValue()));
  frame.push_back(static_cast<BYTE>(crc.GetValue() >> 8));
  return frame;
}

ULONGLONG UptimeOf(const Bytes& record) {
  ULONGLONG uptime = 0;
  for (int b = 0; b < 8; ++b) uptime |= static_cast<ULONGLONG>(record.at(5 + b)) << (8 * b);
  return uptime;
}

// The record with the given up-time.
Bytes Expected(WORD start, WORD count, ULONGLONG uptime) {
  Bytes answer = SlaveAnswer(start, count);
  size_t total = answer.size() + 15;
  Bytes r{0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 1};
  for (int b = 0; b < 8; ++b) r.push_back(static_cast<BYTE>(uptime >> (8 * b)));
  r.push_back(static_cast<BYTE>(start));
  r.push_back(static_cast<BYTE>(start >> 8));
  r.insert(r.end(), answer.begin(), answer.end());
  return r;
}

TEST_F(JumoLink, APymodbusSlaveIsReadRoundByRound) {
  fs::path script = Dir() / "slave.py";
  std::ofstream(script) << kModbusSlave;
  // The slave serves until it is ended, by TearDown too when an assertion
  // below returns early.
  ASSERT_NE(StartPeer({"/usr/bin/python3", script.string(), Pty().DevicePath()}), 0);
  ASSERT_NO_FATAL_FAILURE(StartSession());
  EXPECT_TRUE(WaitForRecords(4, kEventBound));
  StopSession();
  EndPeers();

  std::vector<Bytes> records = Records();
  ASSERT_GE(records.size(), 4u);
  const WORD reads[4][2] = {{47, 5}, {0, 39}, {53, 112}, {47, 5}};
  ULONGLONG previous = 0;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ULONGLONG uptime = UptimeOf(records[i]);
    EXPECT_GE(uptime, previous);
    previous = uptime;
    EXPECT_EQ(Hex(records[i]), Hex(Expected(reads[i][0], reads[i][1], uptime)));
  }
}

// The device answers the input binaries, then stops half-way through the
// device informations: nothing of them reaches the parser, and after the
// time-out the round starts again with the input binaries.
TEST_F(JumoLink, ADeviceThatStopsMidAnswerIsAskedFromTheStartOfTheRound) {
  ASSERT_TRUE(StartDevice(R"(import crcmod.predefined
crc = crcmod.predefined.mkCrcFun('modbus')
def answer(start, count):
    body = bytes([1, 3, 2 * count]) + b''.join(bytes([0x10, (start + i) & 0xFF]) for i in range(count))
    return body + struct.pack('<H', crc(body))
def request():
    seen = b''
    end = time.time() + 10
    while time.time() < end:
        seen += s.read(1)
        for r in (bytes.fromhex('0103002F0005B400'), bytes.fromhex('010300000027 05D0'.replace(' ', ''))):
            if seen.endswith(r):
                return r
    sys.exit(4)
if request() != bytes.fromhex('0103002F0005B400'): sys.exit(3)
s.write(answer(47, 5)); s.flush()
if request() != bytes.fromhex('01030000002705D0'): sys.exit(5)
s.write(answer(0, 39)[:40]); s.flush()
s.reset_input_buffer()
if request() != bytes.fromhex('0103002F0005B400'): sys.exit(6)
s.write(answer(47, 5)); s.flush()
time.sleep(0.5)
)"));
  ASSERT_NO_FATAL_FAILURE(StartSession());
  EXPECT_EQ(WaitDevice(kEventBound), 0);
  WaitForRecords(2, kEventBound);
  StopSession();
  std::vector<Bytes> records = Records();
  ASSERT_EQ(records.size(), 2u);
  for (const Bytes& r : records) EXPECT_EQ(Hex(r), Hex(Expected(47, 5, UptimeOf(r))));
}

}  // namespace

}  // namespace kelo::jumo
