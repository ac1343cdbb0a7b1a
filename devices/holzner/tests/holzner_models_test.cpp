// The Holzner models: golden dumps of the catalogue and of every model's
// new device, the file defaults of both families, the evaluation's
// pressure sensor, bad input, and a device run with its installed parser.
#include <gtest/gtest.h>

#include "contracts/device_ids.h"
#include "contracts/parser_ids.h"
#include "devices/holzner/com_device_holzner_generic.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "store/kelo_store_record.h"

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::record_format::Section;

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

}  // namespace
