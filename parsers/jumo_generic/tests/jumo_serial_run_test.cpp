// A Jumo controller on a serial line: python3-pymodbus plays the controller
// as Modbus RTU slave on one end of a socat pseudo-terminal pair, its
// program input on for two rounds of the poll and off in the third; the
// serial transport with the Jumo protocol module takes the other end and
// hands its records to the Jumo parser, whose program run becomes a record.
// No device module names this parser, so the test describes the device
// itself: the serial connection with the protocol class.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/contracts/transport_ids.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/jumo_generic/jumo_sensors.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"

namespace kelo::parsers::jumo {

using kelo::protocols::CLSID_ComProtocolJumo;
using kelo::transports::CLSID_ComCommunicationSerial;
using kelo::transports::ICommunication;
using kelo::transports::kLinkStopped;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::testing::SectionOf;
using kelo::parsers::testing::TextOf;

const std::string kPeer = std::string(KELO_SOURCE_DIR) + "/protocols/testing/modbus_peer.py";

// The registers the poll reads (blocks 0, 47 and 53 in full), as peer
// arguments: the identification from register 20, the program input on
// for two reads of block 47 and off from the third, six inputs and the
// counter.
std::vector<std::string> PeerRegisters() {
  std::map<unsigned, std::string> registers;
  for (unsigned r = 0; r < 39; ++r) registers[r] = "0";
  for (unsigned r = 47; r < 52; ++r) registers[r] = "0";
  for (unsigned r = 53; r < 165; ++r) registers[r] = "0";
  const std::string identity = "JUMO dTRON 316";
  for (std::size_t i = 0; i < identity.size(); i += 2) {
    const unsigned high = static_cast<unsigned char>(identity[i]);
    const unsigned low = i + 1 < identity.size() ? static_cast<unsigned char>(identity[i + 1]) : 0;
    registers[20 + static_cast<unsigned>(i / 2)] = std::to_string((high << 8) | low);
  }
  registers[47] = "0x0100,0x0100,0x0000";
  auto put_float = [&registers](unsigned first, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    registers[first] = std::to_string(bits & 0xFFFF);
    registers[first + 1] = std::to_string(bits >> 16);
  };
  const float inputs[] = {123.4f, 123.4f, 250000.0f, 20.5f, -3.2f, 0.7f};
  for (unsigned i = 0; i < 6; ++i) put_float(53 + 2 * i, inputs[i]);
  put_float(53 + 32, 4711.0f);
  std::vector<std::string> args;
  for (const auto& [r, value] : registers) args.push_back(std::to_string(r) + "=" + value);
  return args;
}

void DescribeSerialConnection(const CKeloStorage& device, const std::string& port) {
  constexpr ULONG kProtocolClass = 6, kPort = 4, kBaud = 5;
  CKeloStorage connection = device.GetOrCreateStorage(kelo::devices::kNameConnection, kelo::devices::kNameConnection);
  connection.SetClass(kelo::devices::kClassConnection);
  connection.CreateProperty(kProtocolClass)
      .SetValueString(kelo::com::GuidToString(CLSID_ComProtocolJumo).c_str(), false, true);
  CKeloStorage serial = connection.GetOrCreateStorage(kelo::devices::kNameConnectionParameter,
                                                      kelo::devices::kNameConnectionParameter);
  serial.SetClass(kelo::devices::kClassSerialParameters);
  serial.CreateProperty(kPort).SetValueString(port.c_str(), false, true);
  serial.CreateProperty(kBaud).SetValueULong(9600, false, true);
}

// The transport's worker hands the parser's records to the test host, which
// keeps them for one thread: under ThreadSanitizer the test's waiting on
// them is a race of the test kit, not of the code under test.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KELO_TEST_HOST_ONE_THREAD 1
#endif
#endif

TEST(JumoSerialRun, AControllersProgramRunBecomesARecord) {
#ifdef KELO_TEST_HOST_ONE_THREAD
  GTEST_SKIP() << "the test host keeps its records for one thread";
#endif
  kelo::parsers::testing::CTestFolder folder("kelo-jumo-serial");
  setenv("XDG_CONFIG_HOME", (folder.Path() / "config").c_str(), 1);
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::filesystem::path ready = folder.Path() / "ready";
  std::vector<std::string> args = {"/usr/bin/python3", kPeer, "rtu", pty.DevicePath(), "9600", ready.string()};
  for (const std::string& pair : PeerRegisters()) args.push_back(pair);
  // The peer ends with the test, however the test ends.
  struct Peer {
    pid_t pid;
    ~Peer() { kelo::protocol_testing::EndProgram(pid); }
  } peer{kelo::protocol_testing::SpawnProgram(args)};
  ASSERT_GT(peer.pid, 0);
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return std::filesystem::exists(ready); }));

  kelo::parsers::testing::CTestHost host;
  // The line runs in real time: the host's frozen clock would hold the
  // transport's and the protocol's timing still.
  kelo::sys::ScopedClockOverride real_time(kelo::sys::SystemClock());
  host.SetRecordPreparer(kelo::parsers::regex::testing::SensorsPreparer(kSensors));
  CComPtr<IParser> parser;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComParserJumoGeneric, parser), S_OK);
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  host.SetLinkState(kLinkStopped);
  DescribeSerialConnection(host.Device(), pty.HostPath());

  CComPtr<ICommunication> transport;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComCommunicationSerial, transport), S_OK);
  ASSERT_EQ(transport->SetParser(parser.Get()), S_OK);
  ASSERT_EQ(transport->Configure(host.Device().GetDispatch()), S_OK);
  ASSERT_EQ(transport->Start(), S_OK);
  // The record is closed once the parser is connected again after the run.
  EXPECT_TRUE(kelo::sys::testing::WaitFor(
      [&] { return host.Records().size() == 1 && host.GetLinkState() == kLinkConnected; }));
  EXPECT_EQ(transport->Stop(), S_OK);
  transport->SetParser(nullptr);
  transport.Release();
  host.Detach();
  kelo::protocol_testing::EndProgram(std::exchange(peer.pid, 0));
  unsetenv("XDG_CONFIG_HOME");

  ASSERT_EQ(host.Records().size(), 1u);
  const CKeloStorage record = host.Records()[0];
  const CKeloStorage data = SectionOf(record, Section::ProcessData);
  EXPECT_EQ(format::Read(data, format::process_data::kStage), 1u) << "completed";
  const CKeloStorage information = SectionOf(record, Section::Information);
  EXPECT_EQ(TextOf(information, format::information::kDeviceId), "JUMO dTRON 316");
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 4711u);
  // Two samples, as in the golden cycle: 123 and 1234 from 123.4, 0 for a
  // reading beyond the probe's range.
  const std::string dump = kelo::parsers::testing::DumpStorage(record);
  EXPECT_NE(dump.find("stream \"Sensor01\" 8 bytes: {\\x00\\x00\\x00{\\x00\\x00\\x00"), std::string::npos) << dump;
  EXPECT_NE(dump.find("stream \"Sensor02\" 8 bytes: \\xD2\\x04\\x00\\x00\\xD2\\x04\\x00\\x00"), std::string::npos);
  EXPECT_NE(dump.find("stream \"Sensor03\" 8 bytes: \\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::jumo
