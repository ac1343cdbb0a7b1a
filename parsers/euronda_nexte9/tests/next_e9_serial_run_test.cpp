// A Euronda E9 Next on a serial line: a python3-serial script plays the
// steriliser on one end of a socat pseudo-terminal pair, checks each
// request's check value and gives its answers theirs (python3-crcmod), and
// answers the identity, status and sensor requests of the E9 Next poll
// through one cycle; the serial transport with the poll takes the other
// end and hands its records to the E9 Next parser, whose cycle becomes a
// record as the golden cycle's.
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/contracts/transport_ids.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/euronda_nexte9/next_e9_sensors.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"

namespace kelo::parsers::nexte9 {

using kelo::protocols::CLSID_ComProtocolPollEurondaNextE9;
using kelo::transports::CLSID_ComCommunicationSerial;
using kelo::transports::ICommunication;
using kelo::transports::kLinkStopped;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::testing::SectionOf;
using kelo::parsers::testing::TextOf;

constexpr const char* kSteriliser = R"PY(
import crcmod
crc = crcmod.predefined.mkCrcFun('modbus')

def command():
    frame = b''
    while not frame.endswith(b'\x03'):
        c = s.read(1)
        if not c:
            sys.exit(4)
        frame += c
    body = frame[frame.index(b'\x02') + 1:-1]
    if b'%04X' % crc(body[:-4]) != body[-4:]:
        sys.stderr.write('bad check value in %r\n' % frame)
        sys.exit(5)
    return body[6:-4]

def expect(code):
    got = command()
    if not got.startswith(code):
        sys.stderr.write('expected %r, got %r\n' % (code, got))
        sys.exit(3)

def answer(data):
    text = b'01' + b'%04X' % len(data) + data
    s.write(b'\x01' + text + b'%04X' % crc(text) + b'\x03'); s.flush()

def status(program=0, result=0, stage=1, state=2, alarm=0, event=0):
    return (b'1C' + b'x\t' + b'00' + b'%08X' % 0x2A + b'0' * 28 + b'%04X%04X%02X' % (program, result, stage) +
            b'000000' + b'%02X%02X%02X' % (state, alarm, event))

def sensors(readings):
    return b'C1' + b''.join(r + b'\t' for r in readings)

expect(b'01'); answer(b'01' + b'0007' + b'0001' + b'FW 2.1\t' + b'0003' + b'SN123456\t' + b'E9 NEXT\t' + b'00000000')
expect(b'1C'); answer(status())
expect(b'C1'); answer(sensors([b'121.5', b'-0.95', b'20', b'21', b'22', b'2,045', b'23', b'1.013', b'24', b'0.5', b'25', b'26']))
expect(b'1C'); answer(status(stage=7, alarm=0x33, event=1))
expect(b'C1'); answer(sensors([b'134.2', b'-0.5', b'20', b'21', b'22', b'2,1', b'23', b'1.02', b'24', b'0.6', b'25', b'x']))
expect(b'1C'); answer(status(result=1, stage=0, state=0))
expect(b'C1')
)PY";

void DescribeSerialConnection(const CKeloStorage& device, const std::string& port) {
  constexpr ULONG kProtocolClass = 6, kPort = 4, kBaud = 5;
  CKeloStorage connection = device.GetOrCreateStorage(kelo::devices::kNameConnection, kelo::devices::kNameConnection);
  connection.SetClass(kelo::devices::kClassConnection);
  connection.CreateProperty(kProtocolClass)
      .SetValueString(kelo::com::GuidToString(CLSID_ComProtocolPollEurondaNextE9).c_str(), false, true);
  CKeloStorage serial = connection.GetOrCreateStorage(kelo::devices::kNameConnectionParameter,
                                                      kelo::devices::kNameConnectionParameter);
  serial.SetClass(kelo::devices::kClassSerialParameters);
  serial.CreateProperty(kPort).SetValueString(port.c_str(), false, true);
  serial.CreateProperty(kBaud).SetValueULong(9600, false, true);
}

TEST(NextE9SerialRun, AScriptedSterilisersCycleBecomesARecord) {
  kelo::parsers::testing::CTestFolder folder("kelo-next-e9-serial");
  setenv("XDG_CONFIG_HOME", (folder.Path() / "config").c_str(), 1);
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  kelo::protocol_testing::ScriptedDevice steriliser(pty.DevicePath());
  ASSERT_TRUE(steriliser.Start(kSteriliser));

  kelo::parsers::testing::CTestHost host;
  // The line runs in real time: the host's frozen clock would hold the
  // transport's and the poll's timing still.
  kelo::sys::ScopedClockOverride real_time(kelo::sys::SystemClock());
  host.SetRecordPreparer(kelo::parsers::regex::testing::SensorsPreparer(kSensors));
  CComPtr<IParser> parser;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComParserEurondaNextE9, parser), S_OK);
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  host.SetLinkState(kLinkStopped);
  DescribeSerialConnection(host.Device(), pty.HostPath());

  CComPtr<ICommunication> transport;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComCommunicationSerial, transport), S_OK);
  ASSERT_EQ(transport->SetParser(parser.Get()), S_OK);
  ASSERT_EQ(transport->Configure(host.Device().GetDispatch()), S_OK);
  ASSERT_EQ(transport->Start(), S_OK);
  EXPECT_EQ(steriliser.Wait(kelo::sys::testing::kEventBound), 0);
  EXPECT_TRUE(kelo::sys::testing::WaitFor(
      [&] { return host.Records().size() == 1 && host.GetLinkState() == kLinkConnected; }));
  EXPECT_EQ(transport->Stop(), S_OK);
  transport->SetParser(nullptr);
  transport.Release();
  host.Detach();
  unsetenv("XDG_CONFIG_HOME");

  // What the golden cycle holds: program, result, identity, counter, the
  // event and alarm lines and the samples.
  ASSERT_EQ(host.Records().size(), 1u);
  const CKeloStorage record = host.Records()[0];
  const CKeloStorage data = SectionOf(record, Section::ProcessData);
  EXPECT_EQ(format::Read(data, format::process_data::kStage), 1u) << "completed";
  EXPECT_EQ(TextOf(data, format::process_data::kProgramName), "B134");
  EXPECT_EQ(TextOf(data, format::process_data::kResult), "Sterile load");
  const CKeloStorage information = SectionOf(record, Section::Information);
  EXPECT_EQ(TextOf(information, format::information::kDeviceId), "SN123456");
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 42u);
  const std::string dump = kelo::parsers::testing::DumpStorage(record);
  EXPECT_NE(dump.find("stream \"Sensor01\" 8 bytes: \\xBF\\x04\\x00\\x00>\\x05\\x00\\x00"), std::string::npos) << dump;
  EXPECT_NE(dump.find("stream \"Sensor06\" 8 bytes: \\xFD\\x07\\x00\\x004\\x08\\x00\\x00"), std::string::npos);
  EXPECT_NE(dump.find(kelo::parsers::testing::DumpedText("E051 Generatore Vapore Inattivo")), std::string::npos);
  EXPECT_NE(dump.find(kelo::parsers::testing::DumpedText("Evento attivo o dati disponibili.")), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::nexte9
