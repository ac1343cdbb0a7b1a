// The shared test support against the real peers it drives: socat, a
// python3-serial device and the serial transport with the printer emulation.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/com/guid_text.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/oleaut/variant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/contracts/protocol_interfaces.h"
#include "protocols/testing/dialogue.h"
#include "protocols/testing/recording_parser.h"
#include "protocols/testing/scripted_device.h"
#include "protocols/testing/serial_session.h"
#include "platform/sys/clock.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/sys/testing/wait_for.h"

using kelo::protocols::CProtocolState;

namespace {

using kelo::sys::testing::kEventBound;
using kelo::protocols::CLSID_ComProtocolPrinter;
using kelo::transports::kLinkStopped;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using namespace std::chrono_literals;
using namespace kelo::protocol_testing;
namespace fs = std::filesystem;

// Gives each test a fresh pseudo-terminal pair. The folder name holds only the process id, so
// tests of one process share it in turn, and TearDown has to remove it before the next SetUp.
class ProtocolTesting : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kelo_protocol_testing_" + std::to_string(getpid()));
    pty_ = std::make_unique<PtyPair>(dir_);
    ASSERT_TRUE(pty_->Ready());
  }
  void TearDown() override {
    pty_.reset();
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::unique_ptr<PtyPair> pty_;
};

// Everything the parser got, in order.
std::string Joined(RecordingParser& parser) {
  // Joining the records makes the comparison independent of how the line was split among them.
  std::string text;
  for (const Bytes& r : parser.Records()) text.append(r.begin(), r.end());
  return text;
}

TEST_F(ProtocolTesting, ScriptedDeviceEchoesAcrossThePair) {
  // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test process.
  int host = open(pty_->HostPath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(host, 0);
  termios t{};
  ASSERT_EQ(tcgetattr(host, &t), 0);
  // Without raw mode the terminal would hold input back until a line end, which the four-byte
  // answer does not have, and would echo it to the device.
  cfmakeraw(&t);
  ASSERT_EQ(tcsetattr(host, TCSANOW, &t), 0);

  ScriptedDevice device(pty_->DevicePath(), 19200, "parity='N'");
  // The reversed answer tells the device's reply from a mere echo of the line, and the exit code
  // tells whether PING arrived intact.
  ASSERT_TRUE(device.Start("data = s.read(4)\ns.write(data[::-1]); s.flush()\nsys.exit(0 if data == b'PING' else 3)"));
  ASSERT_EQ(write(host, "PING", 4), 4);
  std::string echo;
  char buffer[8];
  pollfd readable{host, POLLIN, 0};
  // A read may return fewer than four bytes, so the pieces are gathered; poll gives up after 5
  // seconds without input.
  while (echo.size() < 4 && poll(&readable, 1, 5000) == 1) {
    ssize_t n = read(host, buffer, sizeof buffer);
    if (n <= 0) break;
    echo.append(buffer, static_cast<size_t>(n));
  }
  EXPECT_EQ(echo, "GNIP");
  EXPECT_EQ(device.Wait(kEventBound), 0);
  close(host);

  // A script that does not end is killed and answers -1; a failing one its code.
  ASSERT_TRUE(device.Start("time.sleep(30)"));
  EXPECT_EQ(device.Wait(50ms), -1);
  ASSERT_TRUE(device.Start("sys.exit(7)"));
  EXPECT_EQ(device.Wait(kEventBound), 7);
}

TEST_F(ProtocolTesting, SessionHandsThePrintedLineToTheParser) {
  CComPtr<RecordingParser> parser = MakeComObject<RecordingParser>();
  SerialSession session(kelo::com::GuidToString(CLSID_ComProtocolPrinter), pty_->HostPath(), 9600, parser.Get());
  session.ProtocolParameters().CreateProperty(4).SetValueULong(1, false, true);
  ASSERT_EQ(session.Start(), S_OK);
  // Waited for before the device exists, so the link has to come up without a byte from it.
  ASSERT_TRUE(session.WaitForLink(kEventBound));

  ScriptedDevice device(pty_->DevicePath());
  ASSERT_TRUE(device.Start("s.write(b'CYCLE 42 OK\\r\\n'); s.flush()"));
  EXPECT_EQ(device.Wait(kEventBound), 0);
  // Waits for one record more than there are now. If the last one slips in between the comparison
  // and the count, the 100 ms limit ends that wait and the text is compared again; kEventBound
  // limits the whole loop.
  for (auto end = std::chrono::steady_clock::now() + kEventBound;
       Joined(*parser) != "CYCLE 42 OK\r\n" && std::chrono::steady_clock::now() < end;) {
    parser->WaitForRecords(parser->Records().size() + 1, 100ms);
  }
  EXPECT_EQ(Joined(*parser), "CYCLE 42 OK\r\n");
  session.Stop();
  EXPECT_EQ(session.LinkState(), kLinkStopped);
  EXPECT_TRUE(fs::exists(session.TraceFolder() / "TraceSer.bin"));
}

// Writes the low byte of the 32-bit tick count and its tag, passes the input
// on, and hands over to the next state.
class TickState : public CProtocolState {
 public:
  TickState(BYTE tag, CProtocolState* next) : tag_(tag), next_(next) {}
  CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override {
    // The cast keeps the low eight bits of the tick count: 0xFFFFFE0B gives 0x0B.
    BYTE line[] = {static_cast<BYTE>(GetTickCount()), tag_};
    CComSafeArrayExt::FromBytes(output, line, sizeof line);
    VariantCopy(result, input);
    // Without a successor the state answers itself and so stays current.
    return next_ ? next_.Get() : this;
  }
  void SetNext(CProtocolState* next) { next_ = next; }

 private:
  BYTE tag_;
  // A counted reference, so the successor lives as long as this state may hand over to it.
  CManagedObjectPtr<CProtocolState> next_;
};

// The first tick count lies 501 ms before the 32-bit wrap, so a step of 600 ms ends at 99, which
// is 0x63, and one more at 0x64. The tag changes from 1 to 2 because the first state answers only
// the first call.
TEST(StateDriver, FreezesTheClockBeforeTheWrapAndFollowsTheAnsweredState) {
  CManagedObjectPtr<TickState> second = MakeManaged<TickState>(2, nullptr);
  StateDriver driver(new TickState(1, second.Get()));
  // 0xFFFFFE0B, then 0x00000063 past the wrap; the second state stays.
  RunDialogue(driver, {{0, {}, {0x0B, 1}, {}},
                       {600, {0x41, 0x42}, {0x63, 2}, {0x41, 0x42}},
                       {1, {}, {0x64, 2}, {}}});
  EXPECT_EQ(driver.State(), second.Get());
  // With no input the state copies an empty variant into the result, which differs from an array
  // of length zero.
  StateDriver::Answer tick = driver.Feed({});
  EXPECT_EQ(tick.result_value.vt, VT_EMPTY);
}

}  // namespace
