// The demonstration models as stored devices show them: golden dumps of the
// catalogue and of every model's new device with its file connection, the
// demonstration pace of the two paced models, the editable information, a
// second set-up that keeps what the user changed, the model whose parser is
// not installed, and the Profitronic+ model's run over its documents.
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/module_kit/testing/device_run.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/atl/coledatetime.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/quorvane_demo/quorvane_demo_ids.h"
#include "devices/quorvane_demo/tests/quorvane_demo_fixture.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::record_format::Section;
using namespace kelo::devices::quorvane_demo::testing;
using kelo::devices::CLSID_ComDeviceQuorvaneDemo;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::storage::spcEdit;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

const std::string kGolden = KELO_SOURCE_DIR "/devices/quorvane_demo/tests/golden/";

class QuorvaneDemoModels : public QuorvaneDemoFixture {
 protected:
  CKeloStorage FileParameters(const CKeloStorage& device) {
    return device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassFileParameters);
  }
};

TEST_F(QuorvaneDemoModels, CatalogueListsTheThreeModelsInTableOrder) {
  ASSERT_EQ(kelo::devices::quorvane_demo::Models().size(), 3u);
  EXPECT_EQ(std::string(kelo::devices::quorvane_demo::Models()[0].id), kGeneric);
  std::string difference =
      CompareWithGolden(CatalogueDump(kelo::devices::quorvane_demo::Models()), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

TEST_F(QuorvaneDemoModels, EveryModelConstructsItsGoldenDevice) {
  std::string dump = ConstructDump(kelo::devices::quorvane_demo::Models(), kelo::devices::kClsidFile);
  std::string difference = CompareWithGolden(dump, kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

TEST_F(QuorvaneDemoModels, ThePacedModelsReadTheirFilesInDemonstrationMode) {
  struct Case {
    const char* model;
    bool demonstration;
    ULONG wait_time;
    ULONG buffer_size;
  } cases[] = {{kProfitronic, true, 20, 160}, {kPs, true, 30, 20}, {kGeneric, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    CKeloStorage file = FileParameters(Construct(c.model, kelo::devices::kClsidFile));
    ASSERT_TRUE(file.IsValid());
    EXPECT_EQ((file.GetProperty(7, sofNoCreate).GetValueULong() & 0x20) != 0, c.demonstration);
    if (!c.demonstration) continue;
    CKeloProperty wait = file.GetProperty(13, sofNoCreate);
    EXPECT_EQ(std::string(wait.GetName().GetString()), "Wait Time");
    EXPECT_EQ(wait.GetValueULong(), c.wait_time);
    CKeloProperty buffer = file.GetProperty(14, sofNoCreate);
    EXPECT_EQ(std::string(buffer.GetName().GetString()), "Buffer Size");
    EXPECT_EQ(buffer.GetValueULong(), c.buffer_size);
  }
}

TEST_F(QuorvaneDemoModels, SensorsLinesAndTheUsersInformation) {
  // "Sensor03a" is written fourth, in key order.
  CKeloStorage profitronic = Construct(kProfitronic, kelo::devices::kClsidFile);
  CKeloStorage sensors = Section(profitronic, Section::Sensors);
  EXPECT_EQ(std::string(sensors.GetStorage("Sensor03a").GetProperty(3, sofNoCreate).GetName().GetString()), "Capteur 4");
  EXPECT_EQ(std::string(sensors.GetStorage("Sensor06").GetProperty(3, sofNoCreate).GetName().GetString()), "Capteur 7");
  CKeloStorage lines = Section(profitronic, Section::Lines);
  EXPECT_TRUE(lines.GetStorage("Line01").IsValid());
  EXPECT_TRUE(lines.GetStorage("Line02").IsValid());
  EXPECT_DOUBLE_EQ(Section(profitronic, Section::CalculatedValues)
                       .GetStorage("CalculatedValue01")
                       .GetProperty(4099, sofNoCreate)
                       .GetValueDouble(),
                   1.0);

  // The user of a demonstration types the company and the other maker texts.
  for (const char* model : {kGeneric, kProfitronic, kPs}) {
    SCOPED_TRACE(model);
    CKeloStorage information = Section(Construct(model, kelo::devices::kClsidFile), Section::Information);
    for (ULONG id : {5u, 6u, 10u, 12u}) {
      CKeloProperty property = information.GetProperty(id, sofNoCreate);
      EXPECT_EQ(property.GetControl(), static_cast<ULONG>(spcEdit)) << id;
      EXPECT_EQ(property.GetFlags() & spfReadOnly, 0u) << id;
    }
  }
}

// A second set-up of a stored device keeps what the user changed.
TEST_F(QuorvaneDemoModels, ASecondSetUpKeepsTheUsersValues) {
  CKeloStorage device = Construct(kProfitronic, kelo::devices::kClsidFile);
  CKeloStorage information = Section(device, Section::Information);
  information.GetProperty(5).SetValueString("Praxis Dr. Muster", false, true);
  CKeloStorage sensor = Section(device, Section::Sensors).GetStorage("Sensor01");
  sensor.GetProperty(16).SetValueULong(0x123456, false, true);
  CKeloStorage value = Section(device, Section::CalculatedValues).GetStorage("CalculatedValue01");
  value.GetProperty(4096).SetValueDouble(12, VT_R8, false, true);
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  EXPECT_EQ(std::string(information.GetProperty(5, sofNoCreate).Build().GetString()), "Praxis Dr. Muster");
  EXPECT_EQ(sensor.GetProperty(16, sofNoCreate).GetValueULong(), 0x123456u);
  EXPECT_DOUBLE_EQ(value.GetProperty(4096, sofNoCreate).GetValueDouble(), 12);
}

// The device copy of the record file that a run of the model filed from
// the fixture, dropped into its folder under `name`; null (and a failure)
// when the run filed none.
CManagedObjectPtr<CKeloStoreDevice> FiledCopy(const CKeloStorage& device, const kelo::parsers::testing::CTestFolder& folder,
                                              const std::string& fixture, const char* name) {
  const std::string bytes = kelo::parsers::testing::ReadFixture(fixture);
  EXPECT_FALSE(bytes.empty()) << fixture;
  auto run = kelo::devices::kit::testing::RunWithFile(CLSID_ComDeviceQuorvaneDemo, device, folder.Path(), name, bytes);
  EXPECT_EQ(run.create, S_OK);
  EXPECT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_TRUE(run.filed);
  if (!run.filed) return {};
  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  return file.GetDevice();
}

// The Ps model has no prepared demonstration output: it records what a
// ByteBus steriliser hands its parser, as records in a file of its folder.
// A cycle from its start, real-time and stop records becomes a record file.
TEST_F(QuorvaneDemoModels, ThePsModelFilesTheCycleOfTheByteBusRecordsInItsFolder) {
  kelo::parsers::testing::CTestFolder folder("kelo-demo-ps");
  CManagedObjectPtr<CKeloStoreDevice> copy =
      FiledCopy(Construct(kPs, kelo::devices::kClsidFile), folder,
                KELO_SOURCE_DIR "/parsers/tuttnauer_bytebus/tests/fixtures/bytebus_cycle.bin", "cycle.bin");
  ASSERT_TRUE(copy);
  EXPECT_EQ(std::string(copy->GetStorage().GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate).Build()), kPs);
  const CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(std::string(process.GetProperty(kelo::record_format::process_data::kProgramName.id, sofNoCreate).Build()),
            "134C Wrapped");
  EXPECT_EQ(process.GetProperty(kelo::record_format::process_data::kStage.id, sofNoCreate).GetValueULong(), 1u);
}

// The Profitronic+ model reads the documents of the Zared documentation
// interface from files: a machine-data document and the machine's protocol
// of a cycle become the cycle's record file, its A0 entry and sensors those
// the model writes.
TEST_F(QuorvaneDemoModels, TheProfitronicModelFilesTheProtocolDocumentOfACycle) {
  kelo::parsers::testing::CTestFolder folder("kelo-demo-profitronic");
  CManagedObjectPtr<CKeloStoreDevice> copy =
      FiledCopy(Construct(kProfitronic, kelo::devices::kClsidFile), folder,
                KELO_SOURCE_DIR "/parsers/zared_xml/tests/fixtures/protocol.xmls", "protocol.xml");
  ASSERT_TRUE(copy);
  EXPECT_EQ(std::string(copy->GetStorage().GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate).Build()),
            kProfitronic);
  const CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(std::string(process.GetProperty(kelo::record_format::process_data::kProgramName.id, sofNoCreate).Build()),
            "Vario TD");
  EXPECT_EQ(std::string(COleDateTime(kelo::record_format::Read(process, kelo::record_format::process_data::kStart))
                            .Format("%d.%m.%Y %H:%M:%S")
                            .GetString()),
            "02.03.2015 10:15:00");
  EXPECT_TRUE(Section(copy->GetStorage(), Section::CalculatedValues).GetStorage("CalculatedValue01").IsValid());
}

}  // namespace
