// A Lisa on a serial line as the devices engine runs it: a python3-serial
// script plays the steriliser on one end of a socat pseudo-terminal pair,
// the device module with the serial transport and the W&H packet parser
// takes the other; the device's identification is acknowledged on the line
// and its cycle becomes a record file.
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
using WnhSerialRun = kelo::devices::kit::testing::ModuleFixture<CComDeviceWhGeneric>;

constexpr const char* kLisaOne = "{77B9B22C-D4FA-4C57-8A08-52570CC1028F}";

// The composed stream of two cycles: the script sends the identification,
// checks the answer, then the rest packet by packet.
std::string DeviceScript(const std::string& fixture, const std::string& done) {
  return "packets = open(" + std::string("'") + fixture + "', 'rb').read()\n" +
         R"PY(
identification, rest = packets[:8], packets[8:]
s.write(identification); s.flush()
answer = s.read(8)
if answer != bytes([0x52, 0x00, 0x01, 0x07, 0x04, 0xD2, 0x0D, 0x0A]):
    sys.stderr.write('answer %r\n' % answer)
    sys.exit(3)
for i in range(0, len(rest), 22):
    s.write(rest[i:i + 22]); s.flush(); time.sleep(0.1)
)PY" + "open('" + done + "', 'w').close()\ntime.sleep(1)\n";
}

TEST_F(WnhSerialRun, AScriptedLisaIsAcknowledgedAndItsCycleBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-wnh-serial");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice lisa(pty.DevicePath());
  ASSERT_TRUE(lisa.Start(DeviceScript(KELO_SOURCE_DIR "/parsers/wnh_generic/tests/fixtures/wnh_cycles.bin", done)));

  CKeloStorage device = Construct(kLisaOne, kelo::devices::kClsidSerial);
  // The second cycle's start shows that the first one's record is closed.
  auto run = kelo::devices::kit::testing::RunWithSerial(CLSID_ComDeviceWhGeneric, device, folder.Path(),
                                                        pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(lisa.Wait(kelo::sys::testing::kEventBound), 0) << "the acknowledgement came as sent";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(std::string(process.GetProperty(kelo::record_format::process_data::kResult.id, sofNoCreate).Build().GetString()),
            "OK");
  EXPECT_EQ(process.GetProperty(kelo::record_format::process_data::kStage.id, sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(std::string(Section(copy->GetStorage(), Section::Information)
                            .GetProperty(kelo::devices::kInfoDeviceId, sofNoCreate)
                            .Build()
                            .GetString()),
            "2007-1234");
}

}  // namespace
