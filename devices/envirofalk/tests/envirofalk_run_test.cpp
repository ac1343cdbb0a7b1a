// An EnviroFalk unit run by the devices engine as the system runs it
// (engine, module, socket transport, the EnviroFalk poll and its parser
// from the registry): python3-pymodbus plays the unit as a Modbus TCP
// server on loopback, its coils set so that each address's two bytes give
// a reading; the pass the poll reads becomes the samples of a record file.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "devices/envirofalk/envirofalk_models.h"
#include "devices/module_shell/testing/engine_run_fixture.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/device_information.h"
#include "store/kelo_store_device.h"

using kelo::store::CKeloStoreDevice;

using kelo::devices::envirofalk::CComDeviceEnviroFalkGeneric;

namespace {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using format::Section;
using format::SectionClass;
using kelo::sys::testing::WaitFor;

constexpr const char* kOsmose = "{F7CFE77C-191A-4B07-8978-5A6DB78E695B}";
const std::string kPeer = std::string(KELO_SOURCE_DIR) + "/protocols/testing/modbus_peer.py";
// The socket's host, port and mode (2: a client holding its connection).
constexpr ULONG kSocketHost = 4;
constexpr ULONG kSocketPort = 5;
constexpr ULONG kSocketMode = 6;
constexpr ULONG kSocketClientHeld = 2;

struct Reading {
  unsigned address;
  unsigned value;
  const char* sensor;
};
// The poll's addresses and what each reads: 0x0220 carries Sensor06,
// 0x0380 Sensor05.
constexpr Reading kReadings[] = {
    {0x00C0, 300, "Sensor01"}, {0x00D0, 215, "Sensor02"}, {0x0100, 1200, "Sensor03"}, {0x0170, 35, "Sensor04"},
    {0x0380, 80, "Sensor05"},  {0x0220, 950, "Sensor06"}, {0x03C0, 220, "Sensor07"},
};

// The coils that are on: an answer's first byte holds the 8 coils from
// the address (lowest in bit 0) and is the value's high byte, the second
// the next 8 and the low byte.
std::vector<std::string> CoilsOn() {
  std::vector<std::string> on;
  for (const Reading& reading : kReadings) {
    for (unsigned bit = 0; bit < 8; ++bit) {
      if ((reading.value >> (8 + bit)) & 1) on.push_back(std::to_string(reading.address + bit));
      if ((reading.value >> bit) & 1) on.push_back(std::to_string(reading.address + 8 + bit));
    }
  }
  return on;
}

// A 4-byte sample as the storage dump writes it.
std::string Escaped(unsigned value) {
  std::string out;
  for (unsigned shift = 0; shift < 32; shift += 8) {
    const unsigned byte = (value >> shift) & 0xFF;
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

ULONG LinkState(const CKeloStorage& device) {
  return device.GetStorage(SectionClass(Section::Information))
      .GetProperty(format::information::kLinkState.id, sofNoCreate)
      .GetValueULong();
}

using EnviroFalkRun = kelo::devices::shell::testing::EngineRunFixture<CComDeviceEnviroFalkGeneric>;

TEST_F(EnviroFalkRun, APassOfThePollBecomesTheSamplesOfARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-envirofalk-run");
  const fs::path port_file = folder.Path() / "port";
  std::vector<std::string> args = {"/usr/bin/python3", kPeer, "tcp", port_file.string()};
  for (const std::string& coil : CoilsOn()) args.push_back(coil);
  const pid_t peer = kelo::protocol_testing::SpawnProgram(args);
  ASSERT_GT(peer, 0);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(port_file); }));
  std::ifstream in(port_file);
  const std::string port((std::istreambuf_iterator<char>(in)), {});

  CKeloStorage device = Construct(kOsmose, kelo::devices::kClsidSocket);
  CKeloStoreDevice(device).SetFolderGuid("key-envirofalk-run", false);
  CKeloStorage server = Parameters(device, kelo::devices::kClassSocketParameters);
  server.CreateProperty(kSocketHost).SetValueString("127.0.0.1", false, true);
  server.CreateProperty(kSocketPort).SetValueString(port.c_str(), false, true);
  server.CreateProperty(kSocketMode).SetValueULong(kSocketClientHeld, false, true);
  const std::string record_path = (folder.Path() / "record.vsf").string();
  FileRecordsAt(record_path);
  ASSERT_EQ(Call(u"CreateDevices"), S_OK);
  ASSERT_EQ(Call(u"ConnectDevices"), S_OK);
  // The pass's last answer opens the record with its samples.
  EXPECT_TRUE(WaitFor([&] { return Filed() && LinkState(device) == kelo::parsers::kLinkRecording; }));
  EXPECT_EQ(Call(u"DisconnectDevices"), S_OK);
  EXPECT_EQ(Call(u"DestroyDevices"), S_OK);
  kelo::protocol_testing::EndProgram(peer);
  ASSERT_TRUE(Filed());
  CloseRecord();

  const CKeloStorage stored = FiledDevice(record_path);
  ASSERT_TRUE(stored.IsValid());
  // One sample each, the reading as the coils spell it.
  const CKeloStorage sensors = stored.GetStorage(SectionClass(Section::Sensors));
  for (const Reading& reading : kReadings) {
    const std::string dump = kelo::parsers::testing::DumpStorage(sensors.GetStorage(reading.sensor));
    EXPECT_NE(dump.find("4 bytes: " + Escaped(reading.value) + "\n"), std::string::npos) << reading.sensor << dump;
  }
}

}  // namespace
