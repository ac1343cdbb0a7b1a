// A Lisa 517 on a serial line as the devices engine runs it: a
// python3-serial script sends two cycles as RS data lines at 38400 baud on
// one end of a socat pseudo-terminal pair, the device module with the
// serial transport and the RS data parser takes the other; the first cycle,
// ended by its HTML report, becomes a record file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "devices/wnh/com_device_wnh_generic.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::wnh::CComDeviceWhGeneric;

namespace {

using kelo::devices::CLSID_ComDeviceWhGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using WnhRsDataRun = kelo::devices::kit::testing::ModuleFixture<CComDeviceWhGeneric>;

constexpr const char* kLisa517 = "{C69DCE6C-7119-48D6-99A8-76F677C10F20}";
constexpr ULONG kLisa517Baud = 38400;

// The cycle, then the same cycle an hour later, line by line.
std::string DeviceScript(const std::string& fixture, const std::string& done) {
  return "first = open('" + fixture + "', 'rb').read()\n" + R"PY(
second = first.replace(b'|10:15:00', b'|11:15:00')
for line in (first + second).splitlines(True):
    s.write(line); s.flush(); time.sleep(0.02)
)PY" + "open('" + done + "', 'w').close()\ntime.sleep(1)\n";
}

TEST_F(WnhRsDataRun, AScriptedLisa517SendsItsCycleAndItBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-wnh-rsdata");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice lisa(pty.DevicePath(), kLisa517Baud);
  ASSERT_TRUE(lisa.Start(DeviceScript(KELO_SOURCE_DIR "/parsers/wnh_rsdata/tests/fixtures/rsdata_cycle.txt", done)));

  CKeloStorage device = Construct(kLisa517, kelo::devices::kClsidSerial);
  auto run = kelo::devices::kit::testing::RunWithSerial(CLSID_ComDeviceWhGeneric, device, folder.Path(),
                                                        pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(lisa.Wait(kelo::sys::testing::kEventBound), 0);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  namespace process_data = kelo::record_format::process_data;
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(std::string(process.GetProperty(process_data::kResult.id, sofNoCreate).Build().GetString()), "OK");
  EXPECT_EQ(process.GetProperty(process_data::kStage.id, sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(std::string(process.GetProperty(process_data::kProgramName.id, sofNoCreate).Build().GetString()),
            "134 Universal");
  EXPECT_EQ(std::string(Section(copy->GetStorage(), Section::Information)
                            .GetProperty(kelo::devices::kInfoDeviceId, sofNoCreate)
                            .Build()
                            .GetString()),
            "LS0123456");
  CKeloStorage sensor = Section(copy->GetStorage(), Section::Sensors).GetStorage("Sensor01");
  EXPECT_EQ(sensor.GetStream("Sensor01").GetSize(), 2u * 4u) << "the cycle's two sample sets";
}

}  // namespace
