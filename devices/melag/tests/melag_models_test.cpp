// The Melag models: golden dumps of the catalogue and of every model's new
// device, the hidden rows, the firmware-5 scales, the washer's A0 value and
// variant, the sealers, the families' connection defaults and updates, bad
// input, and a device run with an installed parser.
#include <gtest/gtest.h>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "devices/framework/describe.h"
#include "devices/melag/com_device_melag_generic.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "store/kelo_store_record.h"

using kelo::devices::CDeviceBase;

using kelo::devices::melag::CComDeviceMelagGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::record_format::Section;
using kelo::devices::CLSID_ComDeviceMelagGeneric;
using kelo::parsers::CLSID_ComParserMelagSeal3;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

// Builds new device storages from model ids and reads them back property by property, with the
// golden dumps for breadth and single values for the rules that matter. Construct yields the
// storage for a model and, if given, a transport. Update tests then edit a property, pass the same
// storage to the module object's UpdateStorage and read it again. Where one hook has to run by
// itself, CreateModel supplies the model and the test calls the hook directly. Properties are
// addressed by number within their section, so the same number means different things in different
// sections.
const std::string kGolden = KELO_SOURCE_DIR "/devices/melag/tests/golden/";
// The ids are the keys that Construct and CreateModel take, so they have to match the model table
// exactly. Type texts would not do as keys, since two rows can share one.
constexpr const char* kClassic1A = "{86AE2774-C5E3-4AD7-927F-86FF75F4F3AA}";
constexpr const char* kClassic1C = "{63AB36E0-2E04-484F-8938-EC22A90F102C}";
constexpr const char* kClassicHidden = "{DD48F39A-ECD8-4051-AFFD-46B716AF3623}";
constexpr const char* kText1 = "{DA680866-68D8-4B9D-93C0-04D5932C3BFF}";
constexpr const char* kNetBoxClassic = "{FEA21720-D7FF-4A22-B62A-7C2FB29F4EDF}";
constexpr const char* kPremium1 = "{948ACB19-B50F-4CBB-9C17-0FF75A805CA9}";
constexpr const char* kSealPro = "{FD8E4DAC-0EDA-49C8-9867-73B6A1881D86}";
constexpr const char* kSeal200 = "{D5EE2BCB-93B0-40C3-8A91-C01E59883F6C}";
constexpr const char* kSeal300 = "{B538B78E-A733-45F6-89D4-CFEDBF0D40A5}";
constexpr const char* kThermSocket1 = "{E652078D-6F90-46B6-A149-4420EEADEE75}";
constexpr const char* kThermEvo = "{361D4871-A6E1-461F-BAE2-D149C82E8AAD}";
constexpr const char* kThermFile = "{8BC73E3D-6837-4561-B0A7-DBE9BB85C5F8}";
constexpr const char* kHtmlCare = "{820EBAF4-BE3A-4F78-9A5F-2003F34762A9}";

using MelagModels = kelo::devices::kit::testing::ModuleFixture<CComDeviceMelagGeneric>;

// Reads with sofNoCreate, so that looking at a property does not add it to the storage under test.
ULONG Number(const CKeloStorage& storage, ULONG id) { return storage.GetProperty(id, sofNoCreate).GetValueULong(); }
double Real(const CKeloStorage& storage, ULONG id) { return storage.GetProperty(id, sofNoCreate).GetValueDouble(); }

// Each comparison gives an empty text when the dump matches its golden file, and otherwise the
// difference, which the failure prints. Both use EXPECT, so one run reports the catalogue and the
// new devices together.
TEST_F(MelagModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  auto models = kelo::devices::melag::Models();
  // Stops here if the number of models changed, before the dumps are compared. A new model needs
  // this count and the golden files brought up to date together.
  ASSERT_EQ(models.size(), 45u);
  std::string difference = CompareWithGolden(CatalogueDump(models), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
  difference = CompareWithGolden(ConstructDump(models, kelo::devices::kClsidSerial), kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// A hidden model must still accept a storage that names it: both opening and updating have to
// answer S_OK, or devices already set up with such a model could not be used.
TEST_F(MelagModels, HiddenRowsAreOpenedAndFirmware5ModelsScaleBy0_01) {
  CKeloStorage hidden = Construct(kClassicHidden);
  EXPECT_EQ(object_->SetStorage(hidden.GetDispatch()), S_OK);
  EXPECT_EQ(object_->UpdateStorage(hidden.GetDispatch()), S_OK);
  // Row 44 shares its type text with row 7; the id decides.
  EXPECT_EQ(Section(hidden, Section::Information).GetProperty(6, sofNoCreate).Build(), "Euroklav 23VS, 23S, 29VS");
  EXPECT_DOUBLE_EQ(Real(Section(Construct(kClassic1A), Section::Sensors).GetStorage("Sensor01"), 12), 0.1);
  CKeloStorage fw5 = Construct(kClassic1C);
  // The firmware-5 scale is not one value for the whole device: Sensor03 has 0.01 but Sensor04
  // 0.001, against 0.1 for Sensor01 of the other model. A change to the scaling has to go sensor
  // by sensor.
  EXPECT_DOUBLE_EQ(Real(Section(fw5, Section::Sensors).GetStorage("Sensor03"), 12), 0.01);
  EXPECT_DOUBLE_EQ(Real(Section(fw5, Section::Sensors).GetStorage("Sensor04"), 12), 0.001);
  EXPECT_EQ(Section(fw5, Section::Information).GetProperty(15, sofNoCreate).GetValueLong(), 1);
  EXPECT_FALSE(Section(Construct(kText1), Section::Display).IsValid());
}

TEST_F(MelagModels, TheWasherWritesItsWholeA0ValueOnceAndItsVariant) {
  CKeloStorage evo = Construct(kThermEvo);
  EXPECT_EQ(Section(evo, Section::Information).GetProperty(15, sofNoCreate).GetValueLong(), 1537);
  EXPECT_EQ(Section(Construct(kThermSocket1), Section::Information).GetProperty(15, sofNoCreate).GetValueLong(), 1);
  CKeloStorage value = Section(evo, Section::CalculatedValues).GetStorage("CalculatedValue01");
  ASSERT_TRUE(value.IsValid());
  // These are the parameters of the A0 sum, in which time at temperature T is weighted by 10 to
  // the power (T - 80) / z. With z at 10, one second at 90 degrees counts as 10 seconds.
  EXPECT_DOUBLE_EQ(Real(value, 4096), 10);
  EXPECT_DOUBLE_EQ(Real(value, 4097), 80);
  EXPECT_DOUBLE_EQ(Real(value, 4098), 65);
  EXPECT_TRUE(value.GetProperty(4099, sofNoCreate).IsValid());
  EXPECT_TRUE(value.GetProperty(4100, sofNoCreate).IsValid());
  // The calculated value finds its source by the sensor's storage name, so renumbering the
  // washer's sensors would point it at another one.
  EXPECT_EQ(value.GetProperty(4101, sofNoCreate).Build(), "Sensor01");
  // An edited z value survives the storage being written again.
  value.GetProperty(4096).SetValueDouble(12, VT_R8, false, true);
  // InitStorage runs a second time on a storage that already holds the section. Written
  // unconditionally, the default would put the z value back from 12 to 10; a default may only fill
  // what is absent.
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kThermEvo);
  ASSERT_TRUE(model);
  model->InitStorage(evo, nullptr);
  EXPECT_DOUBLE_EQ(Real(value, 4096), 12);
}

TEST_F(MelagModels, Sealers) {
  // The MELAseal 200 lists temperature, contact pressure and duration in key order.
  CKeloStorage seal200 = Section(Construct(kSeal200), Section::Sensors);
  EXPECT_EQ(seal200.GetStorage("Sensor01").GetProperty(8, sofNoCreate).Build(),
            kelo::devices::LoadText(kelo::devices::kit::IDS_TEMPERATURE));
  // A literal French name, unlike the checks beside it, which load the expected text by id; it
  // fails if the names come out in another language.
  EXPECT_EQ(seal200.GetStorage("Sensor01").GetProperty(3, sofNoCreate).GetName(), "Capteur 1");
  EXPECT_EQ(seal200.GetStorage("Sensor03").GetProperty(8, sofNoCreate).Build(),
            kelo::devices::LoadText(kelo::devices::kit::IDS_SEALING_DURATION));
  EXPECT_TRUE(Construct(kSeal300).GetStorage("{5FE35C27-EDA5-4FAC-9E08-52A7D2AFAE06}").IsValid());
  CKeloStorage pro = Construct(kSealPro);
  CKeloStorage misc = pro.GetStorage(kelo::devices::melag::kClassMiscellaneous);
  ASSERT_TRUE(misc.IsValid());
  EXPECT_EQ(Number(misc, 4), 40u);
  // The property must be absent, not merely empty, which is why validity is tested and not a
  // value.
  EXPECT_FALSE(Section(pro, Section::Information).GetProperty(12, sofNoCreate).IsValid());
  EXPECT_EQ(Number(Section(pro, Section::Information), 17), 1u);
  // An older MELAseal Pro storage moves its sealing speed to dm/min; 6 stays.
  CKeloStorage speed = Section(pro, Section::Sensors).GetStorage("Sensor03");
  // Starting from 1 shows the conversion, 1 to 6; starting from 6 shows that an update can be
  // repeated without changing a storage already converted.
  for (ULONG before : {1u, 6u}) {
    speed.GetProperty(11).SetValueULong(before, false, true);
    ASSERT_EQ(object_->UpdateStorage(pro.GetDispatch()), S_OK);
    EXPECT_EQ(Number(speed, 11), 6u) << before;
  }
}

TEST_F(MelagModels, ConnectionDefaultsAndUpdates) {
  // Generic: handshaking off and control lines on, again after a user's change.
  CKeloStorage generic = Construct(kClassic1A, kelo::devices::kClsidSerial);
  CKeloStorage serial = Parameters(generic, kelo::devices::kClassSerialParameters);
  EXPECT_EQ(Number(serial, 9), 0u);
  EXPECT_EQ(Number(serial, 10), 2u);
  // Turns handshaking on as a user might; the update has to overwrite this edit, unlike the
  // network box's port further down, which survives.
  serial.GetProperty(9).SetValueULong(1, false, true);
  ASSERT_EQ(object_->UpdateStorage(generic.GetDispatch()), S_OK);
  EXPECT_EQ(Number(serial, 9), 0u);
  // The MELAseal 200 runs the Melag protocol on its serial line.
  CKeloStorage seal = Construct(kSeal200, kelo::devices::kClsidSerial);
  EXPECT_EQ(seal.GetStorage(kelo::devices::kClassConnection).GetProperty(6, sofNoCreate).Build(),
            kelo::devices::melag::kProtocolMelag);
  EXPECT_EQ(Number(Parameters(seal, kelo::devices::kClassSerialParameters), 12), 10000u);
  // Folders: recursive everywhere, HTML masks where reports are HTML.
  CKeloStorage premium = Parameters(Construct(kPremium1, kelo::devices::kClsidFile), kelo::devices::kClassFileParameters);
  EXPECT_EQ(Number(premium, 5), 1u);
  CKeloStorage html = Parameters(Construct(kHtmlCare, kelo::devices::kClsidFile), kelo::devices::kClassFileParameters);
  EXPECT_EQ(html.GetProperty(8, sofNoCreate).Build(), "*.html");
  // Masking with 9 and comparing with 9 demands that bits 0 and 3 are both set and ignores the
  // rest; a test for nonzero would pass with one of them. The checks with 0x81 and 0x11 work the
  // same way: a value of 0x19 would satisfy both 9 and 0x11.
  EXPECT_EQ(Number(html, 11) & 9, 9u);
  CKeloStorage therm = Parameters(Construct(kThermFile, kelo::devices::kClsidFile), kelo::devices::kClassFileParameters);
  EXPECT_EQ(Number(therm, 7) & 0x81, 0x81u);
  CKeloStorage seal300 = Parameters(Construct(kSeal300, kelo::devices::kClsidFile), kelo::devices::kClassFileParameters);
  EXPECT_EQ(Number(seal300, 11) & 0x11, 0x11u);

  // The network box on a socket connection as the socket transport writes it:
  // the mode is forced, an edited port stays.
  CKeloStorage box = Construct(kNetBoxClassic);
  CKeloStorage connection =
      kelo::devices::CreateSection(box, kelo::devices::kNameConnection, kelo::devices::kClassConnection);
  // The transport has to be in the connection before the defaults are applied, since the model
  // chooses them by it.
  connection.CreateProperty(kelo::devices::kPropConnectionTransport).SetValueString(kelo::devices::kClsidSocket, false, true);
  connection.CreateProperty(4).SetValueString("", false, true);
  CKeloStorage socket = kelo::devices::CreateSection(connection, kelo::devices::kNameConnectionParameter,
                                                     kelo::devices::kClassSocketParameters);
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kNetBoxClassic);
  ASSERT_TRUE(model);
  // Neither port nor mode was set by the test, so the values read next are the model's own
  // defaults.
  model->ApplyConnectionDefaultsToDevice(box);
  EXPECT_EQ(socket.GetProperty(5, sofNoCreate).Build(), "65001");
  EXPECT_EQ(Number(socket, 6), 2u);
  EXPECT_EQ(connection.GetProperty(4, sofNoCreate).Build(), "TCP/IP");
  socket.GetProperty(5).SetValueString("7000", false, true);
  socket.GetProperty(6).SetValueULong(0, false, true);
  // Port and mode were both edited before this one update, so it shows the two rules side by side:
  // 7000 stays, while mode 0 goes back to 2.
  ASSERT_EQ(object_->UpdateStorage(box.GetDispatch()), S_OK);
  EXPECT_EQ(socket.GetProperty(5, sofNoCreate).Build(), "7000");
  EXPECT_EQ(Number(socket, 6), 2u);

  // A washer whose connection was switched to the file transport gets no "TCP/IP".
  CKeloStorage washer = Construct(kThermSocket1, kelo::devices::kClsidFile);
  EXPECT_NE(washer.GetStorage(kelo::devices::kClassConnection).GetProperty(4, sofNoCreate).Build(), "TCP/IP");
}

// The MELAseal 300 names the report parser, which the registry creates.
TEST_F(MelagModels, TheSeal300NamesItsReportParser) {
  CKeloStorage device = Construct(kSeal300, kelo::devices::kClsidFile);
  // The parser is named by its class id as text. Making the expected side a std::string compares
  // the characters; two bare char pointers would be compared by address.
  EXPECT_EQ(device.GetStorage("Parser").GetProperty(3, sofNoCreate).Build().GetString(),
            std::string(kelo::kGuidText<CLSID_ComParserMelagSeal3>.text));
  EXPECT_TRUE(kelo::devices::kit::testing::UseParser(device, CLSID_ComParserMelagSeal3));
}

TEST_F(MelagModels, BadInputIsRefused) {
  // One model from each of the four families that override UpdateStorage: sealer, washer, network
  // box and generic steriliser. A family given its own update belongs in this list.
  for (const char* model : {kSealPro, kThermEvo, kNetBoxClassic, kClassic1A}) ExpectBadInputRefused(model);
}

TEST_F(MelagModels, ADeviceRunsWithAnInstalledParserAndFilesItsRecord) {
  CKeloStorage device = Construct(kPremium1, kelo::devices::kClsidFile);
  // The run gives back a model id, which has to be the one the device was constructed with.
  EXPECT_EQ(RunEdgePrintout(CLSID_ComDeviceMelagGeneric, device, "kelo-melag-run"), kPremium1);
}

}  // namespace
