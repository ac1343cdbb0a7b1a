// The Hawo models that report 54-byte seal records, as the devices engine
// runs them with the parser they name: the USB model, whose stick file of
// seals becomes the batch record of its first sealer, and a graphic-printing
// sealer on a serial line, where a python3-serial script plays an HM 20 on
// one end of a socat pseudo-terminal pair and answers the sealer dialogue
// (the dialogue in its binary mode takes the other end): two seals by one
// operator become one batch record file, which the third seal, by another
// operator, closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "devices/hawo/com_device_hawo_generic.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "platform/atl/coledatetime.h"
#include "record_format/field.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::hawo::CComDeviceHawoGeneric;

namespace {

using kelo::devices::CLSID_ComDeviceHawoGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using HawoUsbRun = kelo::devices::kit::testing::ModuleFixture<CComDeviceHawoGeneric>;

constexpr const char* kUsb = "{F66EE746-7A85-4D6E-B700-7D72934871DE}";
constexpr const char* kGraphic = "{964980F2-744F-4EF6-8D4B-9F750FD89F20}";

std::string Text(const CKeloStorage& storage, ULONG id) {
  return std::string(storage.GetProperty(id, sofNoCreate).Build().GetString());
}

std::vector<LONG> Samples(const CKeloStorage& sensors, const char* name) {
  CKeloStream stream = sensors.GetStorage(name).GetStream(name);
  std::vector<LONG> samples(stream.GetSize() / sizeof(LONG));
  if (!samples.empty()) stream.Read(samples.data(), static_cast<ULONG>(samples.size() * sizeof(LONG)), 0);
  return samples;
}

// The sealer's counter moves three times; each sealing is read out value by
// value, then the counter is polled until the test has what it needs.
std::string SealerScript(const std::string& done) {
  return R"PY(
def expect(command):
    line = s.read_until(b'\r\n')
    if line != command.encode() + b'\r\n':
        print('expected', command, 'got', line, file=sys.stderr)
        sys.exit(3)
def dialogue(pairs):
    for command, answer in pairs:
        expect(command)
        s.write(answer.encode() + b'\r\n'); s.flush()
def sealing(counter, temperature, date, user, user_counter):
    dialogue([('RF8 S', '%07d' % counter)])
    dialogue([('RF22', temperature), ('RF21', '120'), ('RF20', '2.5'), ('RF2', date), ('RF5', user),
              ('RF6', user_counter), ('RF4', 'CH-7'), ('RF3 A', '21.06.2027')])
dialogue([('RF59', 'HM 20'), ('RF51', '  1234 '), ('RF8 S', '0000100')])
sealing(101, '180', '21.12.2026 14:35', 'Meier', '41')
sealing(102, '185', '21.12.2026 14:37', 'Meier', '42')
sealing(103, '181', '21.12.2026 14:40', 'Schulz', '43')
dialogue([('RF8 S', '0000103')])
)PY" + std::string("open('") + done + "', 'w').close()\n" + R"PY(
s.timeout = 1
while True:
    line = s.read_until(b'\r\n')
    if not line:
        break
    s.write(b'0000103\r\n'); s.flush()
)PY";
}

// Sealer 100's two seals, then sealer 101's: the first batch ends with the
// other sealer's first seal and is filed.
TEST_F(HawoUsbRun, AStickFileOfSealsBecomesTheBatchRecordOfItsFirstSealer) {
  kelo::parsers::testing::CTestFolder folder("kelo-hawo-usb-run");
  CKeloStorage device = Construct(kUsb, kelo::devices::kClsidFile);
  const std::string seals =
      kelo::parsers::testing::ReadFixture(KELO_SOURCE_DIR "/parsers/hawo_usb/tests/fixtures/two_batches.bin");
  ASSERT_EQ(seals.size(), 4u * 54 + 4);
  // The stick's files read from a plain folder instead of the drives, as
  // they are once copied off the stick.
  const CKeloStorage parameters =
      device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassFileParameters);
  constexpr ULONG kFolder = 1;
  constexpr ULONG kNoEncryption = 0;
  parameters.GetProperty(kelo::devices::kit::kFileType).SetValueULong(kFolder, false, true);
  parameters.GetProperty(kelo::devices::kit::kFileEncryption).SetValueULong(kNoEncryption, false, true);
  auto run = kelo::devices::kit::testing::RunWithFile(CLSID_ComDeviceHawoGeneric, device, folder.Path(),
                                                      "HW000001.DAT", seals);
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  EXPECT_EQ(Text(copy->GetStorage(), kelo::devices::kPropDeviceModelType), kUsb);
  EXPECT_EQ(Text(Section(copy->GetStorage(), Section::Information), kelo::devices::kInfoDeviceId), "100");
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  // The USB model writes no limits: both seals are in order.
  EXPECT_EQ(process.GetProperty(kelo::record_format::process_data::kStage.id, sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(std::string(COleDateTime(kelo::record_format::Read(process, kelo::record_format::process_data::kStart))
                            .Format("%d.%m.%Y %H:%M")
                            .GetString()),
            "15.06.2024 09:30");
  const CKeloStorage sensors = Section(copy->GetStorage(), Section::Sensors);
  EXPECT_EQ(Samples(sensors, "Sensor01"), (std::vector<LONG>{1800, 1950}));
  EXPECT_EQ(Samples(sensors, "Sensor03"), (std::vector<LONG>{25, 25}));
  EXPECT_FALSE(sensors.GetStorage("Sensor04").IsValid()) << "a time machine's record has no speed";
}

TEST_F(HawoUsbRun, AScriptedSealersSealsBecomeABatchRecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-hawo-serial");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sealed").string();
  kelo::protocol_testing::ScriptedDevice sealer(pty.DevicePath());
  ASSERT_TRUE(sealer.Start(SealerScript(done)));

  CKeloStorage device = Construct(kGraphic, kelo::devices::kClsidSerial);
  // The third seal's record starting shows that the first batch is closed.
  auto run = kelo::devices::kit::testing::RunWithSerial(CLSID_ComDeviceHawoGeneric, device, folder.Path(),
                                                        pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(sealer.Wait(kelo::sys::testing::kEventBound), 0) << "every command came as the sealer expects it";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  EXPECT_EQ(Text(Section(copy->GetStorage(), Section::Information), kelo::devices::kInfoDeviceId), "1234");
  const CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(process.GetProperty(kelo::record_format::process_data::kStage.id, sofNoCreate).GetValueULong(), 1u);
  auto date = [&](kelo::record_format::DateField field) {
    return std::string(COleDateTime(kelo::record_format::Read(process, field)).Format("%d.%m.%Y %H:%M").GetString());
  };
  EXPECT_EQ(date(kelo::record_format::process_data::kStart), "21.12.2026 14:35");
  EXPECT_EQ(date(kelo::record_format::process_data::kEnd), "21.12.2026 14:37");
  const CKeloStorage sensors = Section(copy->GetStorage(), Section::Sensors);
  EXPECT_EQ(Samples(sensors, "Sensor01"), (std::vector<LONG>{1800, 1850}));
  EXPECT_EQ(Samples(sensors, "Sensor02"), (std::vector<LONG>{1200, 1200}));
  EXPECT_EQ(Samples(sensors, "Sensor03"), (std::vector<LONG>{25, 25}));
}

}  // namespace
