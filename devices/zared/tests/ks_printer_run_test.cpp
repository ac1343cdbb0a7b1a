// A KS washer's printer line as the devices engine runs it: a python3-serial
// script plays the washer on one end of a socat pseudo-terminal pair and
// prints two cycles, the device module with the serial transport and the
// KS printout parser takes the other; the first cycle becomes a record file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/zared/device_zared_serial.h"
#include "devices/zared/tests/zared_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::zared::CDeviceZaredKsPrinter;

namespace {

using kelo::devices::CLSID_ComDeviceZaredGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using KsPrinterRun = ZaredFixture;

// The printout twice, a line at a time: the second cycle's date line shows
// that the first one's record is closed.
std::string WasherScript(const std::string& fixture, const std::string& done) {
  return "printout = open('" + fixture + "', 'rb').read()\n" + R"PY(
for _ in range(2):
    for line in printout.split(b'\n'):
        s.write(line + b'\n'); s.flush(); time.sleep(0.02)
)PY" + "open('" + done + "', 'w').close()\ntime.sleep(1)\n";
}

TEST_F(KsPrinterRun, APrintedCycleBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-zared-ks");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice washer(pty.DevicePath());
  ASSERT_TRUE(washer.Start(WasherScript(KELO_SOURCE_DIR "/parsers/zared_ks/tests/fixtures/ks_printout.txt", done)));

  CKeloStorage device = Construct(CDeviceZaredKsPrinter::kModelTypeId, kelo::devices::kClsidSerial);
  auto run = kelo::devices::kit::testing::RunWithSerial(CLSID_ComDeviceZaredGeneric, device, folder.Path(),
                                                        pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(washer.Wait(kelo::sys::testing::kEventBound), 0);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  namespace process_data = kelo::record_format::process_data;
  EXPECT_EQ(std::string(process.GetProperty(process_data::kResult.id, sofNoCreate).Build().GetString()),
            "Parameter erf\xfcllt");
  EXPECT_EQ(process.GetProperty(process_data::kStage.id, sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(std::string(process.GetProperty(process_data::kProgramName.id, sofNoCreate).Build().GetString()),
            "Vario TD");
  EXPECT_EQ(std::string(Section(copy->GetStorage(), Section::Information)
                            .GetProperty(kelo::devices::kInfoDeviceId, sofNoCreate)
                            .Build()
                            .GetString()),
            "12345678");
}

}  // namespace
