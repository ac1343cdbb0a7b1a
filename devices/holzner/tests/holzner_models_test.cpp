// The Holzner models: golden dumps of the catalogue and of every model's
// new device, the file defaults of both families, the evaluation's
// pressure sensor, bad input, and a device run with its installed parser.
#include <gtest/gtest.h>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "devices/holzner/com_device_holzner_generic.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::holzner::CComDeviceHolznerGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::record_format::Section;
using kelo::devices::CLSID_ComDeviceHolznerGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

const std::string kGolden = KELO_SOURCE_DIR "/devices/holzner/tests/golden/";
constexpr const char* kGeneric = "{230F0BB9-93BC-4D1E-8607-5BB1DCEAED06}";
constexpr const char* kDsm = "{0492D67A-1641-423D-BC4A-20806FB485EE}";
constexpr const char* kEco = "{AC14E3CD-7A52-40EB-BB9F-887A5C410959}";

using HolznerModels = kelo::devices::kit::testing::ModuleFixture<CComDeviceHolznerGeneric>;

TEST_F(HolznerModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  auto models = kelo::devices::holzner::Models();
  ASSERT_EQ(models.size(), 3u);
  std::string difference = CompareWithGolden(CatalogueDump(models), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
  difference = CompareWithGolden(ConstructDump(models, kelo::devices::kClsidFile), kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

TEST_F(HolznerModels, FileDefaultsOfTheFamilies) {
  CKeloStorage generic = Parameters(Construct(kGeneric, kelo::devices::kClsidFile), kelo::devices::kClassFileParameters);
  CKeloStorage xml = Parameters(Construct(kDsm, kelo::devices::kClsidFile), kelo::devices::kClassFileParameters);
  ASSERT_TRUE(generic.IsValid() && xml.IsValid());
  EXPECT_EQ(xml.GetProperty(8, sofNoCreate).Build(), "Ch*.xml");
  EXPECT_EQ(xml.GetProperty(5, sofNoCreate).GetValueULong() & 3, 3u);
  EXPECT_EQ(xml.GetProperty(7, sofNoCreate).GetValueULong() & 5, 5u);
  EXPECT_NE(generic.GetProperty(8, sofNoCreate).Build(), "Ch*.xml");
  EXPECT_EQ(generic.GetProperty(5, sofNoCreate).GetValueULong() & 2, 2u);
  EXPECT_EQ(generic.GetProperty(7, sofNoCreate).GetValueULong() & 5, 5u);
}

TEST_F(HolznerModels, BothXmlModelsReadTheEvaluationPressureFromSensor01) {
  for (const char* model : {kDsm, kEco}) {
    CKeloStorage evaluation = Section(Construct(model), Section::Evaluations).GetStorage("Evaluation01");
    EXPECT_EQ(evaluation.GetProperty(4097, sofNoCreate).Build(), "Sensor01") << model;
    EXPECT_EQ(evaluation.GetProperty(4096, sofNoCreate).GetValueULong(), 1u) << model;  // IAPWS
  }
}

TEST_F(HolznerModels, BadInputIsRefused) { ExpectBadInputRefused(kEco); }

// The printout parser the generic models name is installed: a printout
// dropped into the device's folder is read by it and its record is filed.
TEST_F(HolznerModels, ADeviceRunsWithItsParserAndFilesItsRecord) {
  CKeloStorage device = Construct(kGeneric, kelo::devices::kClsidFile);
  // Without the marker file the transport takes the file away once read,
  // which tells the test that it was read whole.
  Parameters(device, kelo::devices::kClassFileParameters).CreateProperty(7).SetValueULong(0, false, true);
  kelo::parsers::testing::CTestFolder folder("kelo-holzner-run");
  const std::string printout = kelo::parsers::testing::ReadFixture(
      KELO_SOURCE_DIR "/parsers/holzner_printout/tests/fixtures/short_cycle.txt");
  auto run = kelo::devices::kit::testing::RunWithFile(CLSID_ComDeviceHolznerGeneric, device, folder.Path(),
                                                      "cycle.txt", printout);
  EXPECT_EQ(run.create, S_OK);
  EXPECT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_TRUE(run.filed);
  CKeloStoreRecord record(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = record.GetDevice();
  ASSERT_TRUE(copy);
  EXPECT_EQ(std::string(copy->GetStorage().GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate).Build().GetString()),
            kGeneric);
}

// The XML models on the file transport with their XML parser: each protocol
// dropped into the folder becomes a record of its own (a file named with
// "&" and "<" too); a protocol carrying a "KeloFile" element of its own
// gives the same record; one that breaks off gives a line in the log and a
// cancelled record, never a completed one, and the next file is still read.
TEST_F(HolznerModels, XmlProtocolsDroppedIntoTheFolderBecomeRecords) {
  CKeloStorage device = Construct(kDsm, kelo::devices::kClsidFile);
  Parameters(device, kelo::devices::kClassFileParameters).CreateProperty(7).SetValueULong(0, false, true);
  kelo::parsers::testing::CTestFolder folder("kelo-holzner-xml-run");
  const std::string protocol =
      kelo::parsers::testing::ReadFixture(KELO_SOURCE_DIR "/parsers/holzner_xml/tests/fixtures/holzner_cycle.xml");
  ASSERT_FALSE(protocol.empty());
  std::string second = protocol;
  second.replace(second.find("12345_7"), 7, "12346_8");
  std::string own_head = protocol;
  own_head.insert(own_head.find("<cnumber>"), "<KeloFile>Ch_9.xml</KeloFile>");
  const std::string broken = protocol.substr(0, protocol.find("<protocoldata>"));
  ::testing::internal::CaptureStderr();
  auto run = kelo::devices::kit::testing::RunWithFiles(
      CLSID_ComDeviceHolznerGeneric, device, folder.Path(),
      {{"Ch_1.xml", protocol}, {"Ch_2 a&b<c.xml", second}, {"Ch_3.xml", broken}, {"Ch_4.xml", own_head}}, 4);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_NE(log.find("broke off before its cycle closed"), std::string::npos) << log;
  ASSERT_EQ(run.record_paths.size(), 4u);
  struct Expected {
    ULONG counter;
    ULONG stage;  // 1 completed, 2 cancelled
  } expected[] = {{345, 1}, {346, 1}, {345, 2}, {345, 1}};
  for (std::size_t i = 0; i < run.record_paths.size(); ++i) {
    CKeloStoreRecord record(CKeloStorage::OpenFile(run.record_paths[i].c_str(), smfMultiReader));
    CManagedObjectPtr<CKeloStoreDevice> copy = record.GetDevice();
    ASSERT_TRUE(copy) << i;
    CKeloStorage information = Section(copy->GetStorage(), Section::Information);
    CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
    EXPECT_EQ(kelo::record_format::Read(information, kelo::record_format::information::kCycleCounter),
              expected[i].counter)
        << i;
    EXPECT_EQ(kelo::record_format::Read(process, kelo::record_format::process_data::kStage), expected[i].stage) << i;
  }
}

}  // namespace
