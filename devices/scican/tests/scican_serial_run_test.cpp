// A Bravo on a serial line as the devices engine runs it: a python3-serial
// script plays the steriliser on one end of a socat pseudo-terminal pair,
// the device module with the serial transport and the Mocom parser takes
// the other. The script answers only once it has been polled ("SY" and a
// line feed, twice), then sends its status frames in pieces that cut them
// anywhere; the cycle becomes a record file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/scican/scican_models.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::scican::CComDeviceSciCanGeneric;

namespace {

using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using SciCanSerialRun = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceSciCanGeneric>;

constexpr const char* kBravo = "{913138B9-8F92-4893-A6F0-D78268A00FA6}";

// The composed cycle, sent twice: the second cycle's start shows that the
// first one's record is closed.
std::string DeviceScript(const std::string& fixture, const std::string& done) {
  return "frames = open('" + fixture + "', 'rb').read()\n" + R"PY(
polls = b''
while len(polls) < 6:
    c = s.read(1)
    if not c:
        sys.stderr.write('polls %r\n' % polls)
        sys.exit(3)
    polls += c
if polls != b'SY\nSY\n':
    sys.stderr.write('polls %r\n' % polls)
    sys.exit(4)
for cycle in range(2):
    for i in range(0, len(frames), 64):
        s.write(frames[i:i + 64]); s.flush(); time.sleep(0.02)
)PY" + "open('" + done + "', 'w').close()\ntime.sleep(1)\n";
}

TEST_F(SciCanSerialRun, APolledBravosCycleBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-scican-serial");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice bravo(pty.DevicePath());
  ASSERT_TRUE(bravo.Start(DeviceScript(KELO_SOURCE_DIR "/parsers/mocom_generic/tests/fixtures/mocom_cycle.bin", done)));

  CKeloStorage device = Construct(kBravo, kelo::devices::kClsidSerial);
  const CLSID module = kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_scican_generic")].clsid;
  auto run = kelo::devices::kit::testing::RunWithSerial(module, device, folder.Path(), pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(bravo.Wait(kelo::sys::testing::kEventBound), 0) << "the polls came as sent";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  namespace process_data = kelo::record_format::process_data;
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(std::string(process.GetProperty(process_data::kResult.id, sofNoCreate).Build().GetString()), "OK");
  EXPECT_EQ(std::string(process.GetProperty(process_data::kProgramName.id, sofNoCreate).Build().GetString()),
            "121\xB0" "C POREUX");
  EXPECT_EQ(process.GetProperty(process_data::kStage.id, sofNoCreate).GetValueULong(), 1u);
  CKeloStorage information = Section(copy->GetStorage(), Section::Information);
  EXPECT_EQ(std::string(information.GetProperty(kelo::devices::kInfoDeviceId, sofNoCreate).Build().GetString()),
            "BRAVO1");
  EXPECT_EQ(information.GetProperty(kelo::record_format::information::kCycleCounter.id, sofNoCreate).GetValueULong(),
            0x0123u);
  CKeloStorage sensor = Section(copy->GetStorage(), Section::Sensors).GetStorage("Sensor05");
  EXPECT_EQ(sensor.GetStream("Sensor05").GetSize(), 5u * 4u) << "one sample per running frame";
}

}  // namespace
