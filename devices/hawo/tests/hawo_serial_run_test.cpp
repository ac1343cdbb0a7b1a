// A Hawo text sealer on a serial line as the devices engine runs it: a
// python3-serial script plays the sealer on one end of a socat
// pseudo-terminal pair and answers the Hawo dialogue command by command;
// the device module with the serial transport, the Hawo protocol and the
// generic text parser takes the other end. With one sealing per record the
// first sealing is a batch of its own, filed as a record file with its
// report; the second opens the next batch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/hawo/com_device_hawo_generic.h"
#include "devices/hawo/hawo_ids.h"
#include "devices/hawo/tests/batch_report.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::hawo::CComDeviceHawoGeneric;

namespace {

using kelo::devices::CLSID_ComDeviceHawoGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using HawoSerialRun = kelo::devices::kit::testing::ModuleFixture<CComDeviceHawoGeneric>;
namespace hawo = kelo::devices::hawo;

constexpr const char* kText = "{9C97BD51-EF62-4003-92CF-E84F433D9C9B}";

// The sealer's side of the dialogue: machine type and number, the batch
// counter, and the values of each new sealing; then it keeps its counter.
std::string SealerScript(const std::string& done) {
  return std::string(R"PY(
def expect(command):
    line = s.read_until(b'\r\n')
    if line != command.encode() + b'\r\n':
        print('expected', command, 'got', line, file=sys.stderr)
        sys.exit(3)
def dialogue(pairs):
    for command, answer in pairs:
        expect(command)
        s.write(answer.encode() + b'\r\n'); s.flush()
def sealing(temperature, pressure, at):
    dialogue([('RF22', temperature), ('RF21', pressure), ('RF20', '2.5'), ('RF2', at), ('RF5', 'Meier'),
              ('RF6', '42'), ('RF4', 'CH-77'), ('RF3 A', '21.06.2027')])
dialogue([('RF59', 'HM 20'), ('RF51', '  1234 '), ('RF8 S', '0000100'), ('RF8 S', '0000101')])
sealing('180', '100', '21.12.2026 14:35')
dialogue([('RF8 S', '0000102')])
sealing('181', '101', '21.12.2026 14:36')
)PY") + "open('" + done + "', 'w').close()\n" + R"PY(
s.timeout = 2
while True:
    line = s.read_until(b'\r\n')
    if not line:
        break
    s.write(b'0000102\r\n'); s.flush()
)PY";
}

TEST_F(HawoSerialRun, AScriptedTextSealerIsAskedForEachSealingAndItsBatchBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-hawo-serial");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice sealer(pty.DevicePath());
  ASSERT_TRUE(sealer.Start(SealerScript(done)));

  CKeloStorage device = Construct(kText, kelo::devices::kClsidSerial);
  ASSERT_TRUE(device.GetStorage(hawo::kClassMiscellaneous)
                  .GetProperty(hawo::kSealsPerRecord, sofNoCreate)
                  .SetValueULong(1, false, true));
  // The second sealing's record shows that the first one's is closed.
  auto run = kelo::devices::kit::testing::RunWithSerial(CLSID_ComDeviceHawoGeneric, device, folder.Path(),
                                                        pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(sealer.Wait(kelo::sys::testing::kEventBound), 0) << "every command came as the dialogue has it";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(process.GetProperty(kelo::record_format::process_data::kStage.id, sofNoCreate).GetValueULong(), 1u)
      << "180 \xB0" "C and 100 N/cm\xB2 are within the text sealer's limits";
  EXPECT_EQ(std::string(Section(copy->GetStorage(), Section::Information)
                            .GetProperty(kelo::record_format::information::kDeviceId.id, sofNoCreate)
                            .Build()
                            .GetString()),
            "1234");
  const std::string report = kelo::devices::hawo::testing::BatchReport(copy->GetStorage());
  EXPECT_NE(report.find("Op\xE9rateur: Meier\n"), std::string::npos) << report;
  EXPECT_NE(report.find("    |    0000101 | 180 \xB0" "C | 100 N/cm\xB2 |  2.5 s | 21.12.2026 14:35"), std::string::npos)
      << report;
  EXPECT_EQ(report.find("0000102"), std::string::npos) << "the second sealing is the next batch's";
}

}  // namespace
