// The Sirona models as stored devices show them: golden dumps of the
// catalogue and of every model's new device, the protocols and sensor
// scales of the Siro family, the DAC Universal Touch on its UDP link, the
// DAC Professional's line and pressure, the USB and Pureclave files, the
// kinds this module's sensor tables know, and a SiroClave run with its
// record parser.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "devices/sirona/com_device_sirona_generic.h"
#include "protocols/testing/sirona_unit_run.h"
#include "store/kelo_store_device_connection.h"

using kelo::devices::CDeviceBase;

using kelo::store::CKeloStoreDeviceConnection;

using kelo::devices::sirona::CComDeviceSironaGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::kGuidText;
using kelo::record_format::Section;
using SironaFixture = kelo::devices::kit::testing::ModuleFixture<CComDeviceSironaGeneric>;
using kelo::devices::CLSID_ComDeviceSironaGeneric;
using kelo::protocols::CLSID_ComProtocolDac2000;
using kelo::protocols::CLSID_ComProtocolDacUniversal;
using kelo::protocols::CLSID_ComProtocolPollSironaDacMk4;
using kelo::protocols::CLSID_ComProtocolSirona;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace sirona = kelo::devices::sirona;

const std::string kGolden = KELO_SOURCE_DIR "/devices/sirona/tests/golden/";

constexpr const char* kSiroClaveB = "{2E0FF346-6E7D-414E-A59B-AA5722DD00A0}";
constexpr const char* kSiroMiniB = "{61E2A574-2B9E-4545-A921-5294E40C1161}";
constexpr const char* kSiroDacUniversal = "{B3AF39DD-366A-4C30-8B25-7FD70356C244}";
constexpr const char* kSiroDac2000 = "{D49D910C-1C65-4BD2-A73E-78FA05AEC42F}";
constexpr const char* kDacProfessional = "{8C0F4043-2239-4AE9-A358-0B89E0B1CEC1}";
constexpr const char* kDacUniversalUsb = "{E541C28D-1950-4C02-B75E-3F0FA0BCBBBF}";
constexpr const char* kDacProfessionalUsb = "{B53C910D-EDFE-4CF2-B715-205AF6E2A728}";
constexpr const char* kDacMk4 = "{D44C870D-C0D9-4994-A09A-B628FEEF696E}";
constexpr const char* kPure02 = "{24097829-F84E-4592-9AF6-5433C22B99CA}";
constexpr const char* kDacUniversal3450 = "{511FF27F-D1AA-490F-9529-6234DA6D6AB1}";
constexpr std::size_t kDacMk4Row = 10;

class SironaModels : public SironaFixture {
 protected:
  static std::string Text(const CKeloProperty& property) { return property.Build().GetString(); }
  static CKeloProperty Property(const CKeloStorage& storage, ULONG id) { return storage.GetProperty(id, sofNoCreate); }
  static CKeloProperty SensorProperty(const CKeloStorage& device, const char* key, ULONG id) {
    return Property(Section(device, Section::Sensors).GetStorage(key), id);
  }
};

TEST_F(SironaModels, CatalogueListsEveryModelButTheHiddenDacUniversal) {
  ASSERT_EQ(sirona::Models().size(), 16u);
  std::string difference = CompareWithGolden(CatalogueDump(sirona::Models()), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// Each on its first transport: files for the USB and Pureclave models, the
// socket for the DAC Universal Touch, the serial line for the others.
TEST_F(SironaModels, EveryModelConstructsItsGoldenDevice) {
  std::span<const kelo::devices::kit::ModelSpec> models = sirona::Models();
  std::string dump = ConstructDump(models.first(8), kelo::devices::kClsidSerial) +
                     ConstructDump(models.subspan(8, 2), kelo::devices::kClsidFile) +
                     ConstructDump(models.subspan(kDacMk4Row, 1), kelo::devices::kClsidSocket) +
                     ConstructDump(models.subspan(11, 1), kelo::devices::kClsidSerial) +
                     ConstructDump(models.subspan(12, 3), kelo::devices::kClsidFile) +
                     ConstructDump(models.subspan(15), kelo::devices::kClsidSerial);
  std::string difference = CompareWithGolden(dump, kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

TEST_F(SironaModels, SiroModelsTalkTheirProtocolWithTheirUnitsScales) {
  struct Row {
    const char* model;
    const char* protocol;
    double temperature_scale;
    double pressure_scale;
    LONG variant;  // 0: none
  } rows[] = {
      {kSiroClaveB, kGuidText<CLSID_ComProtocolSirona>.text, 0.25, 5, 0},
      {kSiroMiniB, kGuidText<CLSID_ComProtocolSirona>.text, 0.25, 5, 0},
      {kSiroDac2000, kGuidText<CLSID_ComProtocolDac2000>.text, 0.1, 10, 1},
      {kSiroDacUniversal, kGuidText<CLSID_ComProtocolDacUniversal>.text, 0.1, 10, 1},
      {kDacUniversal3450, kGuidText<CLSID_ComProtocolDacUniversal>.text, 0.1, 10, 2},
  };
  constexpr ULONG kScale = 12;
  for (const Row& row : rows) {
    CKeloStorage device = Construct(row.model, kelo::devices::kClsidSerial);
    EXPECT_EQ(Text(Property(kelo::devices::kit::ConnectionOf(device), 6)), row.protocol) << row.model;
    EXPECT_DOUBLE_EQ(SensorProperty(device, "Sensor01", kScale).GetValueDouble(), row.temperature_scale) << row.model;
    EXPECT_DOUBLE_EQ(SensorProperty(device, "Sensor02", kScale).GetValueDouble(), row.pressure_scale) << row.model;
    CKeloProperty variant = Property(Section(device, Section::Information), kelo::devices::kInfoVariant);
    EXPECT_EQ(variant.IsValid() ? variant.GetValueLong() : 0, row.variant) << row.model;
  }
}

// Polled over UDP only where the unit is on the socket transport.
TEST_F(SironaModels, TheDacTouchIsPolledOverUdpOnlyOnTheSocketTransport) {
  CKeloStorage device = Construct(kDacMk4, kelo::devices::kClsidSocket);
  CKeloStorage connection = kelo::devices::kit::ConnectionOf(device);
  EXPECT_EQ(Text(Property(connection, 4)), "UDP/IP");
  EXPECT_EQ(Text(Property(connection, 6)), kGuidText<CLSID_ComProtocolPollSironaDacMk4>.text);
  CKeloStorage socket = Parameters(device, kelo::devices::kClassSocketParameters);
  EXPECT_EQ(Text(Property(socket, kelo::devices::kit::kSocketPort)), "7777");
  EXPECT_EQ(Property(socket, kelo::devices::kit::kSocketMode).GetValueULong(), 5u);

  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kDacMk4);
  ASSERT_TRUE(model);
  CKeloStorage other = Construct(kDacMk4, kelo::devices::kClsidSocket);
  CKeloStorage traced = kelo::devices::kit::ConnectionOf(other);
  Property(traced, kelo::devices::kPropConnectionTransport).SetValueString(kelo::devices::kClsidTrace, false, true);
  traced.RemoveProperty(6);
  CKeloStoreDeviceConnection store(traced);
  EXPECT_EQ(model->ApplyConnectionDefaults(&store), S_OK);
  EXPECT_FALSE(Property(traced, 6).IsValid());
}

// The water quality is a percentage; a row of a kind this module's table
// writer does not know is left out.
TEST_F(SironaModels, TheDacTouchTableKnowsPercentagesButNoForces) {
  CKeloStorage device = Construct(kDacMk4, kelo::devices::kClsidSocket);
  EXPECT_EQ(Text(SensorProperty(device, "Sensor03", 9)), "Pourcentage");
  EXPECT_EQ(Text(SensorProperty(device, "Sensor03", 8)), "Water\xA0quality");
  const kelo::devices::kit::SensorTableRow force[] = {
      {"Sensor04", u"{00000000-0000-0000-0000-000000000001}", 1, 30851, kelo::devices::kit::kForce, 0, 0, 100, 0}};
  const kelo::devices::kit::SensorSet set = {.table = force,
                                             .build = sirona::Models()[kDacMk4Row].family->sensors.build};
  EXPECT_EQ(kelo::devices::kit::DroppedRows(set), std::vector<std::string>{"Sensor04"});
  // The test of the model's new device reports it.
  kelo::devices::kit::ModelSpec model = sirona::Models()[kDacMk4Row];
  model.sensors = &set;
  EXPECT_NONFATAL_FAILURE(ConstructDump({&model, 1}, kelo::devices::kClsidSocket), "Sensor04");
}

TEST_F(SironaModels, TheDacProfessionalRunsWithControlLinesAndReadsRelativePressure) {
  CKeloStorage device = Construct(kDacProfessional, kelo::devices::kClsidSerial);
  CKeloStorage serial = Parameters(device, kelo::devices::kClassSerialParameters);
  EXPECT_EQ(Property(serial, kelo::devices::kit::kSerialControlLines).GetValueULong(), 2u);
  EXPECT_DOUBLE_EQ(SensorProperty(device, "Sensor04", 13).GetValueDouble(), 1.02);
  EXPECT_DOUBLE_EQ(SensorProperty(device, "Sensor04", kelo::devices::kPropSensorOffset).GetValueDouble(), -1);
  EXPECT_EQ(Text(SensorProperty(device, "Sensor03", 9)), "Evaluation");
}

TEST_F(SironaModels, FileModelsReadTheirStickOrTheirExports) {
  struct Row {
    const char* model;
    const char* mask;
    const char* sniffer;
  } rows[] = {{kDacUniversalUsb, "SI*.*", "DAC Universal"}, {kDacProfessionalUsb, "SI*.*", "DAC Professional"}};
  for (const Row& row : rows) {
    CKeloStorage file =
        Parameters(Construct(row.model, kelo::devices::kClsidFile), kelo::devices::kClassFileParameters);
    EXPECT_EQ(Text(Property(file, kelo::devices::kit::kFileMask)), row.mask) << row.model;
    EXPECT_EQ(Text(Property(file, kelo::devices::kit::kFileSniffer)), row.sniffer) << row.model;
    EXPECT_EQ(Text(Property(file, kelo::devices::kit::kFileMainPath)), "?:\\Kelo") << row.model;
  }
  CKeloStorage pure = Construct(kPure02, kelo::devices::kClsidFile);
  CKeloStorage file = Parameters(pure, kelo::devices::kClassFileParameters);
  EXPECT_EQ(Property(file, kelo::devices::kit::kFileStrategy).GetValueULong(), 1u);
  EXPECT_EQ(Text(Property(file, kelo::devices::kit::kFileMask)), "*.htm");
  EXPECT_EQ(Text(Property(Section(pure, Section::Information), kelo::devices::kInfoType)), "S2 Pureclave");
}

TEST_F(SironaModels, AnUpdateKeepsWhatTheUserSet) {
  constexpr ULONG kColour = 16;
  CKeloStorage device = Construct(kDacUniversal3450, kelo::devices::kClsidSerial);
  CKeloStorage information = Section(device, Section::Information);
  Property(information, kelo::devices::kInfoDeviceName).SetValueString("SDU - Salle 3", false, true);
  SensorProperty(device, "Sensor01", kColour).SetValueULong(0x00AA00, false, true);
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  EXPECT_EQ(Text(Property(Section(device, Section::Information), kelo::devices::kInfoDeviceName)), "SDU - Salle 3");
  EXPECT_EQ(SensorProperty(device, "Sensor01", kColour).GetValueULong(), 0x00AA00u);
  EXPECT_EQ(Property(Section(device, Section::Information), kelo::devices::kInfoVariant).GetValueLong(), 2);
  ExpectBadInputRefused(kDacUniversal3450);
}

// A SiroClave B with the record parser its model names, on a serial line
// against a scripted unit polled by the Sirona protocol, files its cycle.
TEST_F(SironaModels, ASiroClaveRunsWithItsRecordParser) {
  kelo::protocol_testing::ExpectScriptedCycleFiled(
      CLSID_ComDeviceSironaGeneric, Construct(kSiroClaveB, kelo::devices::kClsidSerial), "kelo-sirona-run");
}

}  // namespace
