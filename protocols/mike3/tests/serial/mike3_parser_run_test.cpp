// A Mike3 program run end to end as the devices engine runs it: a
// python3-serial controller speaks the DLE framing on one end of a socat
// pseudo-terminal pair; a serial device whose connection names the Mike3
// protocol and whose "Parser" section names the Mike3 parser takes the
// other, and the run becomes a record file whose samples lie at the times
// of their answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "devices/module_kit/testing/device_run.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/mike3/tests/serial/controller_script.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;

namespace kelo::mike3 {

using kelo::devices::CLSID_ComDeviceShpGeneric;
using kelo::devices::IDevice3;
using kelo::parsers::CLSID_ComParserMeikoMike3;
using kelo::protocols::CLSID_ComProtocolMike3;
using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
namespace format = kelo::record_format;

// A serial device of a module that has it (its own parser and protocol
// are replaced below): the SHP Laboklav 55 TK.
constexpr const char* kSerialModel = "{3DD8C6DF-56E2-44CC-B966-1FC380EDE7D5}";
constexpr ULONG kConnectionProtocol = 6;

CKeloStorage SerialDevice(const CKeloStorage& list) {
  CComPtr<IDevice3> module;
  if (FAILED(kelo::com::CreateInstance(CLSID_ComDeviceShpGeneric, module)) || !module) return {};
  CKeloStorage device = list.CreateUniqueStorage();
  CStringArray strings;
  strings.Add(kSerialModel);
  strings.Add(kelo::devices::kClsidSerial);
  CComVariant parameters;
  CComSafeArrayExt::FromStringArray(strings, &parameters);
  CComVariant target(device.GetDispatch());
  if (FAILED(module->Construct(parameters, &target))) return {};
  return device;
}

// Programme 70 runs for two rounds of the in/out states, ends, reports no
// error, then its statistics.
std::string ControllerScript(const std::string& done) {
  return std::string(mike3_test::kControllerFraming) + R"PY(
def state(value):
    data = bytearray(33)
    data[1] = value
    data[6] = 70
    return bytes(data)

def in_out(base):
    for group in (1, 2, 7):
        exchange(b'\x10\x05' + bytes([group]), bytes((base + group + i) & 0xFF for i in range(9)))

# Firmware V221: the long operating state.
exchange(b'\x10\x0f', bytes(7) + b'V221' + bytes(4))
exchange(b'\x10\x08', state(7))
in_out(0x20)
exchange(b'\x10\x08', state(7))
in_out(0x40)
exchange(b'\x10\x08', state(0))
exchange(b'\x10\x07', bytes(31))
exchange(b'\x10\x09', bytes(33))
)PY" + std::string("open('") + done + "', 'w').close()\ntime.sleep(1)\n";
}

TEST(Mike3ParserRun, AProgramRunBecomesARecordFileWithItsSamplesAtTheirTimes) {
  kelo::parsers::testing::CTestFolder folder("kelo-mike3-parser");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice controller(pty.DevicePath());
  ASSERT_TRUE(controller.Start(ControllerScript(done)));

  CKeloStorage list = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(list.SetClass(format::SectionClass(format::Section::Devices)));
  CKeloStorage device = SerialDevice(list);
  ASSERT_TRUE(device.IsValid());
  device.GetStorage(kelo::devices::kClassConnection)
      .CreateProperty(kConnectionProtocol)
      .SetValueString(kelo::kGuidText<CLSID_ComProtocolMike3>.text, false, true);
  ASSERT_TRUE(kelo::devices::kit::testing::UseParser(device, CLSID_ComParserMeikoMike3));

  auto run = kelo::devices::kit::testing::RunWithSerial(CLSID_ComDeviceShpGeneric, device, folder.Path(),
                                                        pty.HostPath(),
                                                        [&](int asked) { return asked >= 1 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(controller.Wait(kelo::sys::testing::kEventBound), 0) << "every request and acknowledgement as sent";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  const CKeloStorage& record = copy->GetStorage();
  const CKeloStorage process = record.GetStorage(format::SectionClass(format::Section::ProcessData));
  EXPECT_EQ(std::string(format::Read(process, format::process_data::kProgramName).GetString()), "Programme: 70");
  EXPECT_EQ(format::Read(process, format::process_data::kStage), format::process_data::kStageCompleted);
  // Two sample sets, a polling pause apart: the up-time in hundredths.
  CKeloStorage line = record.GetStorage(format::SectionClass(format::Section::TimeLine));
  CKeloStream times = line.GetStream(format::SectionName(format::Section::TimeLine));
  std::vector<ULONG> at(times.GetSize() / sizeof(ULONG));
  if (!at.empty()) times.Read(at.data(), static_cast<ULONG>(at.size() * sizeof(ULONG)), 0);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_GT(at[1], at[0]) << "distinct times";
  EXPECT_LT(at[1] - at[0], 6000u) << "hundredths: the rounds are seconds apart";
}

}  // namespace

}  // namespace kelo::mike3
