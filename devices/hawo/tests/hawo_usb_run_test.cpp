// The USB model as the devices engine runs it, with the parser its model
// names: a file of seal records dropped into the stick's folder becomes the
// batch record of its first sealer, with the seals as its samples and table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/device_ids.h"
#include "corelib/storage_client/kelo_stream.h"
#include "devices/hawo/com_device_hawo_generic.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/atl/coledatetime.h"
#include "record_format/field.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

namespace {

using kelo::record_format::Section;
using HawoUsbRun = kelo::devices::kit::testing::ModuleFixture<CComDeviceHawoGeneric>;

constexpr const char* kUsb = "{F66EE746-7A85-4D6E-B700-7D72934871DE}";

std::string Text(const CKeloStorage& storage, ULONG id) {
  return std::string(storage.GetProperty(id, sofNoCreate).Build().GetString());
}

std::vector<LONG> Samples(const CKeloStorage& sensors, const char* name) {
  CKeloStream stream = sensors.GetStorage(name).GetStream(name);
  std::vector<LONG> samples(stream.GetSize() / sizeof(LONG));
  if (!samples.empty()) stream.Read(samples.data(), static_cast<ULONG>(samples.size() * sizeof(LONG)), 0);
  return samples;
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

}  // namespace
