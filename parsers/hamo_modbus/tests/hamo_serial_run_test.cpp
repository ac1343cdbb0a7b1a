// A Hamo washer on a serial line: a python3-serial script plays the washer
// on one end of a socat pseudo-terminal pair and answers the text command
// link; the serial transport with the ModBus protocol module takes the
// other end and hands its lines to the Hamo parser, whose job becomes a
// record. No device module names this parser yet, so the test describes
// the device itself: the serial connection with the protocol class in the
// device storage that the parser is described with.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/contracts/transport_ids.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/hamo_modbus/hamo_modbus_family.h"

namespace kelo::parsers::hamo {

using kelo::protocols::CLSID_ComProtocolModBus;
using kelo::transports::CLSID_ComCommunicationSerial;
using kelo::transports::ICommunication;
using kelo::transports::kLinkStopped;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::testing::SectionOf;
using kelo::parsers::testing::TextOf;

// The washer answers each command of one job in the order the protocol
// module asks them, checking every command line, and waits a second and a
// bit before its second temperatures so that they make a sample of their
// own. The next ID shows that ENDO was taken.
constexpr const char* kWasher = R"PY(
def checksum(text):
    return b'%04X' % (sum(b - 256 if b > 127 else b for b in text) & 0xFFFF)

def line(status, items):
    body = b'~' + status + b'|' + items + b'|'
    return body + checksum(body) + b'|\r\n'

def expect(word):
    body = b'~' + word + b'|}|'
    want = body + checksum(body) + b'|\r\n'
    got = s.read(len(want))
    if got != want:
        sys.stderr.write('expected %r, got %r\n' % (want, got))
        sys.exit(3)

def ack(word, items, pause=0):
    expect(word)
    time.sleep(pause)
    s.write(line(b'ACK', items)); s.flush()

ack(b'ID', b'IC2000 HAMO-T21}')
ack(b'STCNG', b'CHG 1}')
ack(b'STATUS', b'ACTY WASH}LJE WCPLT}PGMNAM1 Instruments}JOBN 77}')
ack(b'TEMP', b'TANK 42}AIR 30}')
ack(b'STCNG', b'}')
ack(b'TEMP', b'TANK 60}AIR 35}', 1.2)
ack(b'STCNG', b'CHG 2}')
ack(b'STATUS', b'ACTY IDLE}LJE WCPLT}')
ack(b'DLEV', b'DLEV1 OK}')
ack(b'TLIM', b'TMAX 95}')
ack(b'WLVL', b'LVL 3}')
ack(b'GETERR', b'}')
ack(b'ENDO', b'}')
expect(b'ID')
)PY";

// The serial connection of the ModBus text link, in the device storage.
void DescribeSerialConnection(const CKeloStorage& device, const std::string& port) {
  constexpr ULONG kProtocolClass = 6, kPort = 4, kBaud = 5;
  CKeloStorage connection = device.GetOrCreateStorage(kelo::devices::kNameConnection, kelo::devices::kNameConnection);
  connection.SetClass(kelo::devices::kClassConnection);
  connection.CreateProperty(kProtocolClass)
      .SetValueString(kelo::com::GuidToString(CLSID_ComProtocolModBus).c_str(), false, true);
  CKeloStorage serial = connection.GetOrCreateStorage(kelo::devices::kNameConnectionParameter,
                                                      kelo::devices::kNameConnectionParameter);
  serial.SetClass(kelo::devices::kClassSerialParameters);
  serial.CreateProperty(kPort).SetValueString(port.c_str(), false, true);
  serial.CreateProperty(kBaud).SetValueULong(9600, false, true);
}

TEST(HamoSerialRun, AWasherOnTheTextCommandLinkGivesARecordOfItsJob) {
  kelo::parsers::testing::CTestFolder folder("kelo-hamo-serial");
  setenv("XDG_CONFIG_HOME", (folder.Path() / "config").c_str(), 1);
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  kelo::protocol_testing::ScriptedDevice washer(pty.DevicePath());
  ASSERT_TRUE(washer.Start(kWasher));

  kelo::parsers::testing::CTestHost host;
  // The line runs in real time: the host's frozen clock would hold the
  // transport's and the protocol's timing still.
  kelo::sys::ScopedClockOverride real_time(kelo::sys::SystemClock());
  host.SetRecordPreparer(kelo::parsers::testing::AddFourSensors);
  CComPtr<IParser> parser;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComParserHamoModBus, parser), S_OK);
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  host.SetLinkState(kLinkStopped);
  DescribeSerialConnection(host.Device(), pty.HostPath());

  CComPtr<ICommunication> transport;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComCommunicationSerial, transport), S_OK);
  ASSERT_EQ(transport->SetParser(parser.Get()), S_OK);
  ASSERT_EQ(transport->Configure(host.Device().GetDispatch()), S_OK);
  ASSERT_EQ(transport->Start(), S_OK);
  EXPECT_EQ(washer.Wait(kelo::sys::testing::kEventBound), 0);
  // The record is closed once the parser is connected again after ENDO.
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return host.GetLinkState() == kLinkConnected; }));
  EXPECT_EQ(transport->Stop(), S_OK);
  transport->SetParser(nullptr);
  transport.Release();
  host.Detach();
  unsetenv("XDG_CONFIG_HOME");

  ASSERT_EQ(host.Records().size(), 1u);
  const CKeloStorage record = host.Records()[0];
  const CKeloStorage data = SectionOf(record, Section::ProcessData);
  EXPECT_EQ(format::Read(data, format::process_data::kStage), 1u) << "completed";
  EXPECT_EQ(TextOf(data, format::process_data::kProgramName), "Instruments");
  const CKeloStorage information = SectionOf(record, Section::Information);
  EXPECT_EQ(TextOf(information, format::information::kDeviceId), "HAMO-T21");
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 77u);
  const std::string dump = kelo::parsers::testing::DumpStorage(record);
  EXPECT_NE(dump.find("stream \"Sensor01\" 8 bytes: \\xA4\\x01\\x00\\x00X\\x02\\x00\\x00"), std::string::npos)
      << "420 and 600\n" << dump;
}

}  // namespace
}  // namespace kelo::parsers::hamo
