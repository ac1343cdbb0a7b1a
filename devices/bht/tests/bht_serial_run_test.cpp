// The BHT washers on a serial line as the devices engine runs them: a
// python3-serial script prints two cycles on one end of a socat
// pseudo-terminal pair, the device module with the serial transport and the
// model's parser takes the other; the first cycle becomes a record file
// once the second one has begun.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/bht/bht_models.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::bht::CComDeviceBhtGeneric;

namespace {

using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using BhtSerialRun = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceBhtGeneric>;

constexpr const char* kInnovaM3 = "{249D0553-427B-45F7-A1D5-6A674711FC8D}";
constexpr const char* kAncient = "{9644400C-D28B-4B38-A5D6-A74A8A129D2B}";
constexpr const char* kXml = "{2A9A6F6E-5324-489F-A7DD-AA51626872CB}";

// The cycle twice, line by line as the washer sends it.
std::string PrinterScript(const std::string& fixture, const std::string& done) {
  return "text = open('" + fixture + "', 'rb').read() * 2\n" + R"PY(
for line in text.splitlines(True):
    s.write(line); s.flush(); time.sleep(0.02)
)PY" + "open('" + done + "', 'w').close()\ntime.sleep(1)\n";
}

// Each family's model with its parser: the BHT-INNOVA protocol, the older
// machines' protocol and the XML cycle document.
TEST_F(BhtSerialRun, EachFamilysScriptedWasherPrintsItsCycleAndItBecomesARecordFile) {
  struct Row {
    const char* model;
    const char* fixture;
    const char* device_id;
    const char* program;
  } rows[] = {
      {kInnovaM3, "bht_generic.txt", "4711", "Instrumente"},
      {kAncient, "bht_ancient.txt", "1234", "5 Universal"},
      {kXml, "bht_cycle.xml", "BHT-INNOVA-E3", "Instrumente"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fixture);
    kelo::parsers::testing::CTestFolder folder("kelo-bht-serial");
    kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
    ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
    const std::string done = (folder.Path() / "sent").string();
    kelo::protocol_testing::ScriptedDevice washer(pty.DevicePath());
    ASSERT_TRUE(washer.Start(PrinterScript(KELO_SOURCE_DIR "/parsers/bht_generic/tests/fixtures/" +
                                               std::string(row.fixture),
                                           done)));

    CKeloStorage device = Construct(row.model, kelo::devices::kClsidSerial);
    const CLSID module = kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_bht_generic")].clsid;
    auto run = kelo::devices::kit::testing::RunWithSerial(module, device, folder.Path(), pty.HostPath(),
                                                          [&](int asked) { return asked >= 2 && fs::exists(done); });
    ASSERT_EQ(run.create, S_OK);
    ASSERT_EQ(run.connect, S_OK);
    EXPECT_TRUE(run.consumed);
    EXPECT_EQ(washer.Wait(kelo::sys::testing::kEventBound), 0);
    ASSERT_TRUE(run.filed);

    CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
    CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
    ASSERT_TRUE(copy);
    namespace process_data = kelo::record_format::process_data;
    CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
    EXPECT_EQ(process.GetProperty(process_data::kStage.id, sofNoCreate).GetValueULong(), 1u);
    EXPECT_EQ(std::string(process.GetProperty(process_data::kProgramName.id, sofNoCreate).Build().GetString()),
              row.program);
    EXPECT_EQ(std::string(Section(copy->GetStorage(), Section::Information)
                              .GetProperty(kelo::devices::kInfoDeviceId, sofNoCreate)
                              .Build()
                              .GetString()),
              row.device_id);
  }
}

}  // namespace
