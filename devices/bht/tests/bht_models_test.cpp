// The BHT washer-disinfectors: golden dumps, the serial parameters the user
// may change at the transport's values, and the XML model's sensors and
// display.
#include <gtest/gtest.h>

#include "devices/bht/bht_models.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::bht::CComDeviceBhtGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassSerialParameters;
using kelo::devices::kClsidSerial;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/bht/tests/golden/";
constexpr const char* kM3 = "{249D0553-427B-45F7-A1D5-6A674711FC8D}";
constexpr const char* kXml = "{2A9A6F6E-5324-489F-A7DD-AA51626872CB}";

using BhtModels = ShellModuleFixture<CComDeviceBhtGeneric>;

TEST_F(BhtModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  // Stops on a wrong number of models before any dump is compared.
  ASSERT_EQ(kelo::devices::bht::Models().size(), 6u);
  ExpectGoldenModule(kelo::devices::bht::Models(), kGolden);
}

TEST_F(BhtModels, EveryModelCreatesItsParser) { ExpectEveryParserInstalled(kelo::devices::bht::Models()); }

TEST_F(BhtModels, TheUserMayChangeTheSerialLineAtTheTransportsValues) {
  // Goes through all the rows, so a model added later is covered without a change here. The trace
  // names the model in any failure.
  for (const kelo::devices::kit::ModelSpec& model : kelo::devices::bht::Models()) {
    SCOPED_TRACE(model.id);
    CKeloStorage serial =
        Construct(model.id, kClsidSerial).GetStorage(kClassConnection).GetStorage(kClassSerialParameters);
    ASSERT_TRUE(serial.IsValid());
    for (ULONG id : {5u, 6u, 7u, 8u}) {
      CKeloProperty property = serial.GetProperty(id, sofNoCreate);
      // Validity is asserted first, because the flags of an absent property would prove nothing
      // about whether the user may edit it.
      ASSERT_TRUE(property.IsValid()) << id;
      EXPECT_EQ(property.GetFlags() & spfReadOnly, 0u) << id;
    }
  }
}

// kM3 stands for the families built by Innova, which have no sensors and no display; kXml is the
// one that has both.
TEST_F(BhtModels, OnlyTheXmlModelHasSensorsAndDisplay) {
  struct Row {
    const char* model;
    bool measures;
  } rows[] = {{kM3, false}, {kXml, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    CKeloStorage device = Construct(row.model);
    EXPECT_EQ(Section(device, Section::Display).IsValid(), row.measures);
    CKeloStorage sensors = Section(device, Section::Sensors);
    EXPECT_EQ(sensors.IsValid(), row.measures);
    if (row.measures) {
      // The family lists five sensors, so the fifth key must exist and a sixth must not. Together
      // the two checks catch a dropped row as well as an extra one.
      EXPECT_TRUE(sensors.GetStorage("Sensor05").IsValid());
      EXPECT_FALSE(sensors.GetStorage("Sensor06").IsValid());
    }
    CKeloStorage information = Section(device, Section::Information);
    EXPECT_EQ(TextOf(information, 4), "BHT - ");
    // Masking and then comparing with the whole flag requires the read-only bit to be set. This
    // holds for both models, in contrast to the serial parameters, which must have it cleared.
    EXPECT_EQ(information.GetProperty(10, sofNoCreate).GetFlags() & spfReadOnly, static_cast<ULONG>(spfReadOnly));
  }
}

}  // namespace
