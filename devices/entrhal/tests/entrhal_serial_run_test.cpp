// An Entrhal sealer on a serial line as the devices engine runs it: a
// python3-serial script plays the sealer on one end of a socat
// pseudo-terminal pair, the device module with the serial transport and
// the Entrhal sealer parser takes the other. Each keep-alive is answered on
// the line; the first operator's sealings become a record file once the
// next operator's sealing closes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/entrhal/entrhal_models.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::entrhal::CComDeviceEntrhalGeneric;

namespace {

using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using EntrhalSerialRun = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceEntrhalGeneric>;

constexpr const char* kUniversel = "{9203E4C6-6EBD-4785-BF8E-2853BF40A4FF}";

// The sealer's blocks with their two keep-alives, in pieces; then the
// script reads the two answers.
std::string SealerScript(const std::string& fixture, const std::string& done) {
  return "blocks = open('" + fixture + "', 'rb').read()\n" + R"PY(
for i in range(0, len(blocks), 48):
    s.write(blocks[i:i + 48]); s.flush(); time.sleep(0.02)
answers = s.read(24)
if answers != b'\x00\x00\x00\x08[ACK KA]' * 2:
    sys.stderr.write('answers %r\n' % answers)
    sys.exit(3)
)PY" + "open('" + done + "', 'w').close()\ntime.sleep(1)\n";
}

TEST_F(EntrhalSerialRun, AScriptedSealerIsAnsweredAndAnOperatorsSealingsBecomeARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-entrhal-serial");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice sealer(pty.DevicePath());
  ASSERT_TRUE(sealer.Start(SealerScript(KELO_SOURCE_DIR "/parsers/entrhal_seal/tests/fixtures/two_operators.txt", done)));

  CKeloStorage device = Construct(kUniversel, kelo::devices::kClsidSerial);
  const CLSID module = kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_entrhal_generic")].clsid;
  auto run = kelo::devices::kit::testing::RunWithSerial(module, device, folder.Path(), pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(sealer.Wait(kelo::sys::testing::kEventBound), 0) << "each keep-alive was answered as it should be";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  namespace process_data = kelo::record_format::process_data;
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(std::string(process.GetProperty(process_data::kResult.id, sofNoCreate).Build().GetString()), "OK");
  EXPECT_EQ(process.GetProperty(process_data::kStage.id, sofNoCreate).GetValueULong(), 1u);
  CKeloStorage sensor = Section(copy->GetStorage(), Section::Sensors).GetStorage("Sensor01");
  EXPECT_EQ(sensor.GetStream("Sensor01").GetSize(), 2u * 4u) << "one sample per sealing of the first operator";
}

}  // namespace
