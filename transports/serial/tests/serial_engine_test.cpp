/*
 * Drives the serial engine through its own calls and checks what reaches the line and what comes
 * back through its callbacks. Most tests put an in-memory line under the engine and keep hold of
 * its shared state, to script input and failures and to read the log of writes and line changes.
 * The settings and protocol tests call Open and ProcessProtocol directly on the test's thread. The
 * worker tests call Start and then poll the recorded events, since the engine then works on a
 * thread of its own. The last tests use a pseudo-terminal pair, to see the settings and the loss
 * of a line as the kernel presents them.
 */
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"
#include "transports/framework/testing/protocol_stub.h"
#include "transports/serial/serial_ext_thread.h"
#include "transports/serial/serial_messages.h"
#include "transports/serial/termios_line.h"
#include "transports/serial/tests/fake_line.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::serial {

using kelo::corelib::CComSafeArrayExt;

namespace {

using namespace std::chrono_literals;

// Records what the engine reports; in raw mode it reads on a received-character event.
class TestEngine : public CSerialExtThread {
 public:
  using CSerialExtThread::CSerialExtThread;
  // Stops the worker while the overrides and the recording members still exist. By the time the
  // base destructor runs, this part of the object is gone and a late callback would have nowhere
  // to record.
  ~TestEngine() override { Stop(); }

  void OnEvent(LONG code, LONG value) override {
    {
      // The inner scope gives the lock back before the read below, because OnData takes the same
      // lock and std::mutex cannot be locked twice by one thread.
      std::lock_guard<std::mutex> g(lock_);
      events.push_back(code);
      if (code == kEventLinkStatus) statuses.push_back(value);
    }
    // Event codes and line event bits share one number, so codes that are not masks must be kept
    // out. A negative code such as -1 has all its bits set and would pass the mask test; the tick
    // is excluded by name.
    if (code != kEventTick && code > 0 && (code & kLineRxChar)) {
      BYTE buffer[kReadChunk];
      // Starts at 0 because the result of Read is not looked at: if Read fails without setting the
      // count, OnData appends nothing.
      DWORD read = 0;
      Read(buffer, sizeof buffer, &read);
      OnData(buffer, read);
    }
  }
  void OnData(const BYTE* bytes, DWORD length) override {
    std::lock_guard<std::mutex> g(lock_);
    data.append(reinterpret_cast<const char*>(bytes), length);
  }
  void Trace(LPCSTR message) override {
    std::lock_guard<std::mutex> g(lock_);
    messages.push_back(message);
  }
  // The return value tells the engine whether the text was written. After false it offers the same
  // text again on the next pass, which TheDeviceMessageGoesOutWhenItChanges relies on.
  bool OnProtocolMessage(LPCSTR text) override {
    std::lock_guard<std::mutex> g(lock_);
    protocol_messages.push_back(text);
    return protocol_message_written;
  }

  template <class F>
  bool WaitFor(F&& f) {
    return kelo::sys::testing::WaitFor(std::forward<F>(f));
  }
  int Count(LONG code) {
    std::lock_guard<std::mutex> g(lock_);
    return static_cast<int>(std::count(events.begin(), events.end(), code));
  }
  std::string Data() {
    std::lock_guard<std::mutex> g(lock_);
    return data;
  }
  // Matches the whole message, including its trailing newline, not a part of it.
  bool Logged(const std::string& message) {
    std::lock_guard<std::mutex> g(lock_);
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  }

  // Guards the recorded members below. Tests read them without it just where no worker is running:
  // before any Start, or after Stop.
  std::mutex lock_;
  std::vector<LONG> events;
  std::vector<LONG> statuses;
  std::vector<std::string> messages;
  std::vector<std::string> protocol_messages;
  bool protocol_message_written = true;
  std::string data;
};

// One row of the settings table. Both members are plain function pointers, so the lambdas given
// for them cannot capture anything.
struct SettingCase {
  const char* name;
  void (*configure)(CSerial&);
  LineSettings (*expected)();
};

// What the engine asks for when nothing is configured. Both control lines are disabled in the
// settings themselves; the engine raises them afterwards through SetModemLine, which the next test
// checks in the log.
LineSettings Defaults() {
  LineSettings s;
  s.dtrControl = s.rtsControl = LineControl::kDisable;
  return s;
}

// Each case configures a closed engine, so the values must be kept and then applied by Open.
// Unknown values do not fail: a rate of 12345 or -1 becomes 38400, while 9 data bits, parity 9 or
// stop bits 7 leave the default. Parity 3 and 5 both give mark, but 5 leaves the parity check off.
TEST(SerialSettings, KeptSettingsReachTheLineWhenThePortOpens) {
  const SettingCase cases[] = {
      {"listed rate", [](CSerial& e) { e.SetBaudRate(256000); },
       [] { auto s = Defaults(); s.baudRate = 256000; return s; }},
      {"unlisted rate", [](CSerial& e) { e.SetBaudRate(12345); },
       [] { auto s = Defaults(); s.baudRate = 38400; return s; }},
      {"rate -1", [](CSerial& e) { e.SetBaudRate(-1); }, [] { auto s = Defaults(); s.baudRate = 38400; return s; }},
      {"mark parity", [](CSerial& e) { e.SetParity(3); },
       [] { auto s = Defaults(); s.parity = LineParity::kMark; s.parityCheck = true; return s; }},
      {"space parity", [](CSerial& e) { e.SetParity(4); },
       [] { auto s = Defaults(); s.parity = LineParity::kSpace; s.parityCheck = true; return s; }},
      {"Sm1 mark", [](CSerial& e) { e.SetParity(5); },
       [] { auto s = Defaults(); s.parity = LineParity::kMark; return s; }},
      {"unknown parity", [](CSerial& e) { e.SetParity(9); }, [] { return Defaults(); }},
      {"7 data bits, odd", [](CSerial& e) { e.SetDataBits(7); e.SetParity(1); },
       [] { auto s = Defaults(); s.dataBits = 7; s.parity = LineParity::kOdd; s.parityCheck = true; return s; }},
      {"9 data bits", [](CSerial& e) { e.SetDataBits(9); }, [] { return Defaults(); }},
      {"two stop bits", [](CSerial& e) { e.SetStopBits(2); }, [] { auto s = Defaults(); s.stopBits = 2; return s; }},
      {"unknown stop bits", [](CSerial& e) { e.SetStopBits(7); }, [] { return Defaults(); }},
      {"hardware handshake", [](CSerial& e) { e.SetHandshaking(1); },
       [] {
         auto s = Defaults();
         s.ctsFlow = s.dsrFlow = true;
         s.dtrControl = s.rtsControl = LineControl::kHandshake;
         return s;
       }},
      {"software handshake", [](CSerial& e) { e.SetHandshaking(2); },
       [] { auto s = Defaults(); s.xonXoffIn = s.xonXoffOut = true; return s; }},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the engine, so it is destroyed after it; the engine still uses the line
    // while it stops.
    FakeLine::Shared line;
    TestEngine engine(std::make_unique<FakeLine>(line));
    c.configure(engine);
    ASSERT_EQ(engine.Open("\\\\.\\ttyFAKE", 4096, 4096), 0);
    // The fake line stores the request as it came, before the termios translation, so this
    // compares what the engine asked for and not what a tty would make of it.
    EXPECT_EQ(line.settings, c.expected());
    engine.Close();
  }
}

// The comparison covers the whole log, so it also fixes the order, DTR before RTS, and rules out
// extra changes. No parity entry appears because the requested parity equals the one a fresh
// Shared starts with.
TEST(SerialSettings, ControlLinesFollowHandshakeAndSetting) {
  struct Case {
    LONG handshake, lines;
    std::vector<std::string> log;
  } cases[] = {
      {0, 0, {"dtr+", "rts+"}},                   // default lines go high
      {2, 0, {"dtr+", "rts+"}},
      {0, 1, {"dtr-", "rts-"}},                   // off stays low
      {0, 2, {"dtr+", "rts+"}},                   // raised by the setting alone
      {1, 0, {}},                                 // hardware handshake leaves them alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.handshake << "/" << c.lines);
    FakeLine::Shared line;
    TestEngine engine(std::make_unique<FakeLine>(line));
    engine.SetHandshaking(c.handshake);
    engine.SetControlLines(c.lines);
    ASSERT_EQ(engine.Open("ttyFAKE", 4096, 4096), 0);
    EXPECT_EQ(line.log, c.log);
  }
}

TEST(SerialSettings, WhatTheLineCannotGiveIsMappedAndLogged) {
  FakeLine::Shared line;
  // The request for 256000 comes back as 115200, which the engine takes as a refusal. It then asks
  // for 38400, which is below the cap and is what the line ends up holding.
  line.refuseAbove = 115200;
  line.modemFails = true;
  TestEngine engine(std::make_unique<FakeLine>(line));
  engine.SetBaudRate(256000);
  engine.SetStopBits(1);
  ASSERT_EQ(engine.Open("ttyFAKE", 4096, 4096), 0);
  EXPECT_EQ(line.settings.baudRate, 38400u);
  EXPECT_TRUE(engine.Logged("CSerial::SetBaudRate():\tRate 256000 refused by the driver, 38400 set\n"));
  EXPECT_TRUE(engine.Logged(messages::kStopBitsMapped));
  EXPECT_TRUE(engine.Logged("CSerial::SetControlLines():\tEscapeCommFunction( SETDTR ) failed\n"));
  EXPECT_TRUE(engine.Logged("CSerial::SetControlLines():\tEscapeCommFunction( SETRTS ) failed\n"));
  // An unreadable modem status gives the same FALSE as a low CTS; the logged message is what tells
  // the two apart.
  EXPECT_EQ(engine.GetCTS(), FALSE);
  EXPECT_TRUE(engine.Logged("CSerial::GetCTS():\tUnable to read modem status\n"));

  // With five data bits the line gives one and a half: nothing to say.
  engine.Close();
  // The first opening has already logged the mapping message, so without this the last check would
  // find the old entry.
  engine.messages.clear();
  engine.SetDataBits(5);
  ASSERT_EQ(engine.Open("ttyFAKE", 4096, 4096), 0);
  EXPECT_FALSE(engine.Logged(messages::kStopBitsMapped));
}

TEST(SerialSettings, ClosedPortOperationsFailWithTheirMessages) {
  FakeLine::Shared line;
  TestEngine engine(std::make_unique<FakeLine>(line));
  char buffer[4];
  DWORD n = 0;
  // These calls must come before the first Open. GetBaudRate and GetEventMask have no error code
  // to return, so they give -1 and 0 and the log carries the reason.
  EXPECT_EQ(engine.Write("x", 1, &n, INFINITE), static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(engine.Read(buffer, 4, &n), static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(engine.WaitEvent(0), static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(engine.GetBaudRate(), -1);
  EXPECT_EQ(engine.SetEventChar('x', TRUE), static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(engine.GetEventMask(), 0u);
  // Compares the complete list, so one message per failed call is expected, in call order and with
  // nothing in between.
  EXPECT_EQ(engine.messages, (std::vector<std::string>{
                                 "CSerial::Write():\tDevice is not open\n",
                                 "CSerial::Read():\tDevice is not open\n",
                                 "CSerial::WaitEvent():\tDevice is not open\n",
                                 "CSerial::GetBaudRate():\tDevice is not open\n",
                                 "CSerial::SetEventChar():\tDevice not open\n",
                                 "CSerial::GetEventMask():\tDevice is not open\n",
                             }));
  ASSERT_EQ(engine.Open("ttyFAKE", 0, 0), 0);
  // A second Open is refused and the first opening stays in use, as the parity calls below depend
  // on it.
  EXPECT_EQ(engine.Open("ttyFAKE", 0, 0), static_cast<LONG>(ERROR_ALREADY_INITIALIZED));
  EXPECT_TRUE(engine.Logged("CSerial::Open():\tPort already Opened\n"));
  EXPECT_EQ(engine.SetReadTimeout(7), E_INVALIDARG);
  // Settings while open change the port, not the kept value.
  engine.SetParity(2);
  EXPECT_EQ(engine.GetParity(), 2);
  EXPECT_EQ(engine.KeptParity(), 0);
}

TEST(SerialDevicePathTest, PrefixAndBareNames) {
  EXPECT_EQ(SerialDevicePath("\\\\.\\ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(SerialDevicePath("\\\\.\\/tmp/link"), "/tmp/link");
  EXPECT_EQ(SerialDevicePath(""), "");
}

// A protocol that hands back what the test asks for and records its calls.
class ScriptedProtocol : public transport_testing::ProtocolStub {
 public:
  // Set by the test and handed out again on each pass until changed. The engine writes output to
  // the line, takes result as received data or as a link status depending on its type, and passes
  // message on to OnProtocolMessage.
  CComVariant output, result, message;
  std::vector<std::string> calls;
  HRESULT Process(VARIANT input, VARIANT* out, VARIANT* res) override {
    // Logs the size of the input and not its content: process:2 means two received bytes were
    // handed in, process:0 that none were waiting.
    calls.push_back("process:" + std::to_string(CComSafeArrayExt::GetByteCount(input)));
    VariantCopy(out, &output);
    VariantCopy(res, &result);
    return S_OK;
  }
  HRESULT Control(VARIANT hint, VARIANT in, VARIANT* out) override {
    // The question for the device message is told apart by its hint number and answered. Other
    // hints are logged with their number and the boolean passed in, so hint 1 with true gives
    // control:1:on.
    if (hint.lVal == kelo::protocols::kProtocolHintDeviceMessage) {
      calls.push_back("ask:message");
      return VariantCopy(out, &message);
    }
    calls.push_back("control:" + std::to_string(hint.lVal) + ":" + (in.boolVal ? "on" : "off"));
    return S_OK;
  }
};

TEST(SerialProtocolStep, LayersOutputAndResult) {
  FakeLine::Shared line;
  TestEngine engine(std::make_unique<FakeLine>(line));
  CComPtr<ScriptedProtocol> protocol = MakeComObject<ScriptedProtocol>();
  engine.SetNetworkLayer(CSerial::kLayerSm1);
  ASSERT_EQ(engine.Open("ttyFAKE", 0, 0), 0);
  engine.UseProtocol(protocol);
  // No worker has been started, so the test may change the shared state without its lock.
  line.input = "ab";
  CComSafeArrayExt::FromBytes(&protocol->output, "\x01\x02\x03", 3);
  // An unsigned number as result is reported as a link status, here 5. The second pass uses a
  // signed 0 to show that the type decides and not the value.
  protocol->result = CComVariant(5u);
  // Drops the dtr+ and rts+ entries that Open left, so the comparison sees the writes of this pass
  // alone.
  line.log.clear();
  engine.ProcessProtocol();
  EXPECT_EQ(protocol->calls, (std::vector<std::string>{"process:2", "ask:message"}));
  // Address byte with mark parity, the rest with space parity.
  EXPECT_EQ(line.log, (std::vector<std::string>{"parity:3", "write:\x01", "parity:4", "write:\x02\x03"}));
  EXPECT_EQ(engine.statuses, (std::vector<LONG>{5}));

  // One byte goes with the parity in force; a VT_I4 result is no link status.
  CComSafeArrayExt::FromBytes(&protocol->output, "\x07", 1);
  protocol->result = CComVariant(0, VT_I4);
  line.log.clear();
  engine.ProcessProtocol();
  // There is no parity entry here because a single byte brings no change: the line is still on
  // space parity from the end of the first pass.
  EXPECT_EQ(line.log, (std::vector<std::string>{"write:\x07"}));
  EXPECT_EQ(engine.statuses.size(), 1u);
}

// The CTS state must reach the protocol before Process in the same pass, so that it can decide
// with the current state. The first pass runs with CTS high and the second with it low, which
// gives control:1:on and then control:1:off.
TEST(SerialProtocolStep, SendOnCtsTellsTheLineStateFirst) {
  FakeLine::Shared line;
  line.modemStatus = kModemCts;
  TestEngine engine(std::make_unique<FakeLine>(line));
  CComPtr<ScriptedProtocol> protocol = MakeComObject<ScriptedProtocol>();
  engine.SetNetworkLayer(CSerial::kLayerSendOnCts);
  ASSERT_EQ(engine.Open("ttyFAKE", 0, 0), 0);
  engine.UseProtocol(protocol);
  CComSafeArrayExt::FromBytes(&protocol->result, "data", 4);
  engine.ProcessProtocol();
  line.modemStatus = 0;
  engine.ProcessProtocol();
  EXPECT_EQ(protocol->calls, (std::vector<std::string>{"control:1:on", "process:0", "ask:message", "control:1:off",
                                                       "process:0", "ask:message"}));
  // A byte array as result goes to OnData. The protocol returns the same four bytes on both
  // passes, so they arrive twice.
  EXPECT_EQ(engine.data, "datadata");
}

TEST(SerialProtocolStep, TheDeviceMessageGoesOutWhenItChanges) {
  FakeLine::Shared line;
  TestEngine engine(std::make_unique<FakeLine>(line));
  CComPtr<ScriptedProtocol> protocol = MakeComObject<ScriptedProtocol>();
  ASSERT_EQ(engine.Open("ttyFAKE", 0, 0), 0);
  engine.UseProtocol(protocol);
  // Traced through the table: the first pass has nothing to send, "refused" goes out once and its
  // repeat is skipped, "other" is tried, reported as not written and tried again, its repeat is
  // skipped, and the final empty answer sends "" to take the text back. That makes four calls for
  // seven passes.
  struct Pass {
    const char* message;  // null: the protocol answers nothing
    bool written;
  } passes[] = {{nullptr, true}, {"refused", true}, {"refused", true}, {"other", false},
                {"other", true}, {"other", true},  {nullptr, true}};
  for (const Pass& pass : passes) {
    protocol->message = pass.message != nullptr ? CComVariant(pass.message) : CComVariant();
    engine.protocol_message_written = pass.written;
    engine.ProcessProtocol();
  }
  // Nothing to take back at first; a text that could not be written comes again.
  EXPECT_EQ(engine.protocol_messages, (std::vector<std::string>{"refused", "other", "other", ""}));
}

TEST(SerialWorker, ReopensAfterACloseRequestAndAfterALostLine) {
  FakeLine::Shared line;
  TestEngine engine(std::make_unique<FakeLine>(line));
  engine.SetRetryInterval(20);
  engine.SetTickInterval(10);
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Count(CSerial::kEventOpened) == 1; }));
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Count(CSerial::kEventTick) >= 3; }));

  // Asks for the port to be closed but does not stop the worker, which opens it again by itself.
  engine.ClosePortHandle();
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Count(CSerial::kEventOpened) == 2; }));
  // Exactly two attempts for two openings, so the reopening succeeded on its first try.
  EXPECT_EQ(engine.Count(CSerial::kEventOpenBegins), 2);

  {
    // The worker may be inside WaitEvent, so the flags change under the lock. Both are set
    // together because a successful Open clears broken; if openings still worked, the worker could
    // recover before the test saw the failure. The notification lets a running wait see the loss
    // at once.
    std::lock_guard<std::mutex> g(line.lock);
    line.broken = true;
    line.openFails = true;
    line.changed.notify_all();
  }
  // Two attempts belong to the earlier openings. The third meets the refusing line, and a fourth
  // shows that the worker goes on retrying after a failure.
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Count(CSerial::kEventOpenBegins) >= 4; }));
  EXPECT_TRUE(engine.Logged("CSerial::WaitEvent():\tUnable to wait for Serial event to arrive\n"));
  EXPECT_TRUE(engine.Logged("CSerial::Open():\tUnable to open port\n"));
  EXPECT_FALSE(engine.IsOpen());
  {
    // The line comes back whole: it opens and stays up until the stop.
    std::lock_guard<std::mutex> g(line.lock);
    line.broken = false;
    line.openFails = false;
  }
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Count(CSerial::kEventOpened) == 3; }));
  // This message would mean the worker tried to reopen without first closing the lost port.
  EXPECT_FALSE(engine.Logged("CSerial::Open():\tPort already Opened\n"));

  engine.Stop();
  EXPECT_FALSE(engine.IsRunning());
  EXPECT_FALSE(engine.IsOpen());
  // Closing must be the last event, with nothing reported after it. The list is read without the
  // lock because the worker has ended.
  EXPECT_EQ(engine.events.back(), CSerial::kEventClosing) << ::testing::PrintToString(engine.events);
}

TEST(SerialWorker, ReconnectDelayOnlyAfterTheFirstOpening) {
  FakeLine::Shared line;
  TestEngine engine(std::make_unique<FakeLine>(line));
  engine.SetRetryInterval(10);
  engine.SetReconnectDelay(400);
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Count(CSerial::kEventTick) >= 1; }));
  // The first tick comes well before the 400 ms delay could have passed, so the first opening was
  // not delayed.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 350ms);
  engine.ClosePortHandle();
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Count(CSerial::kEventOpened) == 2; }));
  auto reopened = std::chrono::steady_clock::now();
  // Counted after the reopening, so the wait below needs a tick that is newer than it.
  int ticks = engine.Count(CSerial::kEventTick);
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Count(CSerial::kEventTick) > ticks; }));
  // The allowance of 50 ms below the delay is needed because polling notices the reopening a
  // little late, which makes the measured time shorter than the real one.
  EXPECT_GE(std::chrono::steady_clock::now() - reopened, 350ms);
  // A stop cuts the delay short.
  engine.ClosePortHandle();
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Count(CSerial::kEventOpened) == 3; }));
  auto stopAt = std::chrono::steady_clock::now();
  engine.Stop();
  // The third opening has just started another 400 ms delay. Stopping in under 300 ms shows that
  // Stop does not sit it out.
  EXPECT_LT(std::chrono::steady_clock::now() - stopAt, 300ms);
}

// The real line over a pseudo-terminal pair: settings as the kernel keeps
// them, reads and the lost line. The engine reaches the line through a link
// of the test's own: once the pair is closed its number goes to the next
// process that asks for one, and an engine retrying the bare name would
// open that other program's line.
class PtyTest : public testing::Test {
 protected:
  void SetUp() override {
    char name[256];
    // A failed assertion in SetUp keeps the test body from running, so the tests can count on both
    // ends being open.
    ASSERT_EQ(openpty(&m_master, &m_slave, name, nullptr, nullptr), 0);
    path_ = (folder_ / "line").string();
    ASSERT_EQ(symlink(name, path_.c_str()), 0);
  }
  void TearDown() override {
    unlink(path_.c_str());
    // A test that closes an end itself sets the member to -1, so the descriptor is not closed
    // twice; its number could by then belong to something else.
    if (m_slave >= 0) close(m_slave);
    if (m_master >= 0) close(m_master);
  }
  // The line goes for good: no later opening can reach its number.
  void CloseLine() {
    // The link goes first. In the other order, an engine retrying between the two calls could
    // still follow it to a number already given to someone else.
    unlink(path_.c_str());
    close(m_master);
    m_master = -1;
  }
  kelo::sys::testing::TempFolder folder_{"kelo_pty"};
  int m_master = -1, m_slave = -1;
  std::string path_;
};

// A pseudo-terminal keeps no parity or character size (the kernel resets
// them); the rate, stop bits and flow control it keeps as set.
TEST_F(PtyTest, SettingsAsTheKernelKeepsThem) {
  // The flags are the expected values under the masks used below, so 0 means that none of the
  // checked bits may be set.
  struct Case {
    const char* name;
    void (*configure)(CSerial&);
    DWORD rate;
    tcflag_t cflags, iflags;
  } cases[] = {
      {"rate without speed code", [](CSerial& e) { e.SetBaudRate(256000); }, 256000, 0, 0},
      {"14400 and two stop bits", [](CSerial& e) { e.SetBaudRate(14400); e.SetStopBits(2); }, 14400, CSTOPB, 0},
      {"software handshake", [](CSerial& e) { e.SetHandshaking(2); }, 9600, 0, IXON | IXOFF},
      {"hardware handshake", [](CSerial& e) { e.SetHandshaking(1); }, 9600, CRTSCTS, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine engine;
    c.configure(engine);
    ASSERT_EQ(engine.Open(path_.c_str(), 4096, 4096), 0);
    EXPECT_EQ(engine.GetBaudRate(), static_cast<LONG>(c.rate));
    termios t{};
    // Settings belong to the terminal and not to a descriptor, so the test's own slave end shows
    // what the engine set through the link.
    ASSERT_EQ(tcgetattr(m_slave, &t), 0);
    // Masked to the bits a pseudo-terminal keeps; comparing the whole word would also bring in the
    // parity and size bits that it resets.
    EXPECT_EQ(t.c_cflag & (CSTOPB | CRTSCTS), c.cflags);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), c.iflags);
    engine.Close();
  }
}

TEST_F(PtyTest, ReadsWhatArrivesAndLosesTheLineWhenTheOtherEndCloses) {
  TestEngine engine;
  engine.SetRetryInterval(20);
  engine.SetPortName(path_.c_str());
  close(m_slave);
  // Tells TearDown that this end is already closed.
  m_slave = -1;
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Count(CSerial::kEventOpened) == 1; }));
  ASSERT_EQ(write(m_master, "printout\r\n", 10), 10);
  // The bytes may arrive in several reads, and OnData joins them. The exact comparison also shows
  // that the terminal passed the carriage return through and did not turn it into a newline.
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Data() == "printout\r\n"; }));
  CloseLine();
  // A second attempt shows that the worker noticed the loss and went back to opening. With the
  // link removed, no retry can succeed.
  ASSERT_TRUE(engine.WaitFor([&] { return engine.Count(CSerial::kEventOpenBegins) >= 2; }));
  EXPECT_TRUE(engine.WaitFor([&] { return !engine.IsOpen(); }));
  engine.Stop();
  EXPECT_FALSE(engine.IsRunning());
}

}  // namespace
}  // namespace kelo::serial
