// The Webeco poll through the serial transport against a python3-serial
// device on a pseudo-terminal pair that checks every request and answers
// with CRC-16/XMODEM from python3-crcmod.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "com/guid_text.h"
#include "protocols/testing/recording_parser.h"
#include "protocols/testing/scripted_device.h"
#include "protocols/testing/serial_session.h"
#include "protocols/webeco/protocol_webeco.h"
#include "protocols/webeco/tests/webeco_test_support.h"

namespace {

using namespace std::chrono_literals;
using namespace kelo::protocol_testing;
using namespace webeco_test;
namespace fs = std::filesystem;

// Plays two rounds; the answer to the fifth request of the first round has
// a wrong CRC, so that request must come again. The device opens its port
// and says so before the transport sends anything.
std::string DeviceScript(const fs::path& ready) {
  return "open('" + ready.string() + R"(', 'w').close()
import crcmod.predefined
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
}

TEST(WebecoLink, AScriptedDeviceIsReadRoundByRoundIntoRecords) {
  fs::path dir = fs::temp_directory_path() / ("kelo_webeco_link_" + std::to_string(getpid()));
  {
    PtyPair pty(dir);
    ASSERT_TRUE(pty.Ready());
    ScriptedDevice device(pty.DevicePath());
    ASSERT_TRUE(device.Start(DeviceScript(dir / "ready")));
    for (auto end = std::chrono::steady_clock::now() + 5s;
         !fs::exists(dir / "ready") && std::chrono::steady_clock::now() < end;)
      std::this_thread::sleep_for(10ms);

    CComPtr<RecordingParser> parser = MakeComObject<RecordingParser>();
    SerialSession session(kelo::com::GuidToString(CLSID_ComProtocolWebeco), pty.HostPath(), 9600, parser.Get());
    ASSERT_EQ(session.Start(), S_OK);
    EXPECT_EQ(device.Wait(15s), 0);
    EXPECT_TRUE(parser->WaitForRecords(2, 5s));
    session.Stop();

    std::vector<Bytes> records = parser->Records();
    ASSERT_EQ(records.size(), 2u);
    for (const Bytes& r : records) EXPECT_EQ(Hex(WithoutUptime(r)), Hex(Record()));
  }
  fs::remove_all(dir);
}

}  // namespace
