// An E9 on a serial line as the devices engine runs it: a python3-serial
// script plays the autoclave on one end of a socat pseudo-terminal pair and
// answers the Euronda poll; the device module with the serial transport,
// the poll and the status-record parser takes the other, and the cycle the
// phases show becomes a record file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/euronda/com_device_euronda_generic.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/euronda_autoclave_link.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::euronda::CComDeviceEurondaGeneric;

namespace {

using kelo::devices::CLSID_ComDeviceEurondaGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using EurondaSerialRun = kelo::devices::kit::testing::ModuleFixture<CComDeviceEurondaGeneric>;

constexpr const char* kE9 = "{DFCD76A4-CEB9-4029-B20A-761D39B035CF}";

// Four polling passes: pre-vacuum, sterilisation, the idle device (the
// cycle's end), pre-vacuum again (the next cycle, which shows that the
// first one's record is closed). Each pass is the machine answer and the
// five sensor answers, texts spelled with a '_' before each character.
std::string AutoclaveScript(const std::string& done) {
  return std::string(kelo::protocol_testing::kEurondaAutoclaveLink) + R"PY(
def machine(phase):
    fields = b'000001A2' + b'20240301' + b'120000' + b'20240301' + b'120500'
    fields += b'0004' + b'0000' + b'0000' + b'00' + b'00' + phase + b'00'
    return b'0C' + spelled(b'E9 MED 0042') + b'\t00' + fields + b'\tZZ'

for phase, chamber in ((b'0A', b'40.5'), (b'34', b'134.25'), (b'00', b'60'), (b'0A', b'41')):
    expect(b'0C0000')
    s.write(frame(machine(phase))); s.flush()
    for index in (0, 1, 2, 3, 5):
        expect(b'06%04X' % index)
        value = chamber if index == 0 else b'2.5'
        s.write(frame(b'06%04X' % index + spelled(value) + b'\t')); s.flush()
)PY" + std::string("open('") + done + "', 'w').close()\ntime.sleep(1)\n";
}

TEST_F(EurondaSerialRun, AScriptedE9IsPolledAndItsCycleBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-euronda-serial");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice autoclave(pty.DevicePath(), 19200);
  ASSERT_TRUE(autoclave.Start(AutoclaveScript(done)));

  CKeloStorage device = Construct(kE9, kelo::devices::kClsidSerial);
  auto run = kelo::devices::kit::testing::RunWithSerial(CLSID_ComDeviceEurondaGeneric, device, folder.Path(),
                                                        pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(autoclave.Wait(kelo::sys::testing::kEventBound), 0) << "every request came as the poll sends it";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  auto text = [](const CKeloStorage& node, ULONG id) {
    return std::string(node.GetProperty(id, sofNoCreate).Build().GetString());
  };
  EXPECT_EQ(text(process, kelo::record_format::process_data::kResult.id), "OK");
  EXPECT_EQ(text(process, kelo::record_format::process_data::kProgramName.id), "Test B&D");
  EXPECT_EQ(process.GetProperty(kelo::record_format::process_data::kStage.id, sofNoCreate).GetValueULong(), 1u);
  const CKeloStorage information = Section(copy->GetStorage(), Section::Information);
  EXPECT_EQ(text(information, kelo::devices::kInfoDeviceId), "E9 MED 0042");
  EXPECT_TRUE(Section(copy->GetStorage(), Section::Sensors).GetStorage("Sensor01").IsValid());
}

}  // namespace
