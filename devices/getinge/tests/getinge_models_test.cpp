// The Getinge models as stored devices show them: golden dumps of the
// catalogue and of every model's new device, the serial line and USB stick
// defaults, the subtypes and variants the parsers read, the PACS 3000 RKI's
// channels and wait time, the washers' update, the hidden WD Smart, and a
// model whose parser is not installed.
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/getinge/com_device_getinge_generic.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/module_kit/testing/module_fixture.h"

using kelo::devices::getinge::CComDeviceGtGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::record_format::Section;
using GetingeFixture = kelo::devices::kit::testing::ModuleFixture<CComDeviceGtGeneric>;
using kelo::storage::sofNoCreate;
using kelo::storage::spdInvisible;
using kelo::storage::spfReadOnly;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

// Ends in a slash because the tests append the dump's file name directly.
const std::string kGolden = KELO_SOURCE_DIR "/devices/getinge/tests/golden/";

constexpr const char* kHs = "{2D164B4B-C006-4B07-91E0-5DB3BE0E147C}";
constexpr const char* kKsDefault = "{9A8BFE21-BC7D-4DB7-8BE4-0E9EECC61D24}";
constexpr const char* kKs2017 = "{B09F763A-37ED-4940-A9C7-5B910845BB52}";
constexpr const char* kKs2021 = "{4F758042-3F03-4CE0-90D8-47B70A4331E8}";
constexpr const char* kUsb = "{CBBD4122-42C7-44D5-A369-6B10B5009FAD}";
constexpr const char* kWdDefault = "{1A3C9685-C29E-4814-BCEC-AEE0ECA0991F}";
constexpr const char* kClaro = "{B881D453-2C0A-4A48-9ED4-4C21D238D3BF}";
constexpr const char* kGeDe = "{E75B320E-86B9-4F42-853B-F78820D63A74}";
constexpr const char* kPacs2000 = "{D1EF073B-6705-4852-AB1B-F3896C81F0F6}";
constexpr const char* kPacsRki = "{6925A8A9-1987-409C-97B8-2A0DDC338F5D}";
constexpr const char* kSmart = "{294F06B9-3394-429A-8691-2C8BE81A108D}";
// The zero-based place of the USB model in the model table, behind the four HS and K series rows.
// It has to move with that row.
constexpr std::size_t kUsbRow = 4;

class GetingeModels : public GetingeFixture {
 protected:
  static std::string Text(const CKeloProperty& property) { return property.Build().GetString(); }
  // Reads without creating, so that looking at a property cannot bring the one under test into
  // being.
  static CKeloProperty Property(const CKeloStorage& storage, ULONG id) { return storage.GetProperty(id, sofNoCreate); }
  static CKeloProperty Information(const CKeloStorage& device, ULONG id) {
    return Property(Section(device, Section::Information), id);
  }
};

TEST_F(GetingeModels, CatalogueListsEveryModelButTheHiddenWdSmart) {
  // The count includes the hidden model; its absence is a matter of the catalogue dump compared
  // below.
  ASSERT_EQ(kelo::devices::getinge::Models().size(), 18u);
  std::string difference =
      CompareWithGolden(CatalogueDump(kelo::devices::getinge::Models()), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// Each on its first transport: the USB model on files, all others on the serial line.
TEST_F(GetingeModels, EveryModelConstructsItsGoldenDevice) {
  std::span<const kelo::devices::kit::ModelSpec> models = kelo::devices::getinge::Models();
  // The models are split around the USB row, which has no serial line: rows 0 to 3, row 4 alone,
  // then rows 5 to 17. The parts are joined in table order because the golden file is compared as
  // one text.
  std::string dump = ConstructDump(models.first(kUsbRow), kelo::devices::kClsidSerial) +
                     ConstructDump(models.subspan(kUsbRow, 1), kelo::devices::kClsidFile) +
                     ConstructDump(models.subspan(kUsbRow + 1), kelo::devices::kClsidSerial);
  std::string difference = CompareWithGolden(dump, kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// One model stands for each set of kLine defaults: steriliser, washer and PACS. Together they
// cover both handshake values and both states of the control lines.
TEST_F(GetingeModels, SerialLinesGetTheirRateHandshakeAndControlLines) {
  struct Row {
    const char* model;
    ULONG handshake;
    bool control_lines_shown;
  } rows[] = {{kHs, 1, true}, {kWdDefault, 1, false}, {kPacs2000, 0, false}};
  for (const Row& row : rows) {
    CKeloStorage serial = Parameters(Construct(row.model, kelo::devices::kClsidSerial),
                                     kelo::devices::kClassSerialParameters);
    CKeloProperty rate = Property(serial, kelo::devices::kit::kSerialBaudRate);
    EXPECT_EQ(Text(rate), "9600") << row.model;
    // The serial transport reads a rate in text as the rate itself.
    EXPECT_EQ(rate.GetValueULong(), 9600u) << row.model;
    EXPECT_EQ(rate.GetFlags() & spfReadOnly, 0u) << row.model;
    CStringArray choices;
    // An assertion, as is the size check after it, because the second choice is read by index
    // further down.
    ASSERT_TRUE(CComSafeArrayExt::VariantToStringArray(rate.GetChoices(), choices)) << row.model;
    ASSERT_EQ(choices.GetSize(), 2) << row.model;
    EXPECT_EQ(std::string(choices[1].GetString()), "57600") << row.model;
    CKeloProperty handshake = Property(serial, kelo::devices::kit::kSerialHandShaking);
    EXPECT_EQ(handshake.GetValueULong(), row.handshake) << row.model;
    EXPECT_EQ(handshake.GetFlags() & spfReadOnly, 0u) << row.model;
    CKeloProperty lines = Property(serial, kelo::devices::kit::kSerialControlLines);
    // The display bit means hidden, so the test is turned round: a cleared bit has to match
    // control_lines_shown being true.
    EXPECT_EQ((lines.GetDisplay() & spdInvisible) == 0, row.control_lines_shown) << row.model;
  }
  // Kept out of the loop because this model stores a code for its rate and has no choice between
  // 9600 and 57600.
  CKeloStorage gede = Parameters(Construct(kGeDe, kelo::devices::kClsidSerial), kelo::devices::kClassSerialParameters);
  EXPECT_EQ(Property(gede, kelo::devices::kit::kSerialBaudRate).GetValueULong(), 4u);  // 2400 baud
}

TEST_F(GetingeModels, TheUsbModelReadsItsStickAndOffersOnlyFiles) {
  CKeloStorage device = Construct(kUsb, kelo::devices::kClsidFile);
  CKeloStorage file = Parameters(device, kelo::devices::kClassFileParameters);
  EXPECT_EQ(Text(Property(file, 6)), "?:\\Kelo");
  EXPECT_EQ(Text(Property(file, kelo::devices::kit::kFileMask)), "GT*.*");
  EXPECT_EQ(Property(file, 4).GetValueULong(), 3u);
  EXPECT_EQ(Property(file, 9).GetValueULong(), 1u);
  // Only this bit is checked, so other bits of the strategy may change without failing the test.
  EXPECT_NE(Property(file, kelo::devices::kit::kFileStrategy).GetValueULong() & 2, 0u);

  // The family names only the file transport, yet the trace transport is offered as well, so two
  // entries are expected. Being a set, the comparison does not depend on their order.
  EXPECT_EQ(OfferedTransports(kUsb), (std::set<std::string>{kelo::devices::kClsidFile, kelo::devices::kClsidTrace}));
}

// The K series and the USB model carry a bare variant; the washers and the
// RKI let the user choose the subtype, and an update keeps the choice.
TEST_F(GetingeModels, VariantsAreBareForSterilisersAndAChoiceForWashers) {
  struct Row {
    const char* model;
    LONG variant;
  } bare[] = {{kKsDefault, 2}, {kKs2017, 3}, {kKs2021, 4}};
  for (const Row& row : bare) {
    CKeloProperty variant = Information(Construct(row.model, kelo::devices::kClsidSerial), kelo::devices::kInfoVariant);
    EXPECT_EQ(variant.GetValueLong(), row.variant) << row.model;
    // The empty name is what tells a bare variant from a described one: DescribeSubtype would have
    // given it a caption and a list of choices.
    EXPECT_EQ(std::string(variant.GetName()), "") << row.model;
  }
  // The hidden model is included to show that it can still be constructed and updated by its id,
  // although the catalogue leaves it out.
  for (const char* model : {kWdDefault, kSmart, kPacsRki}) {
    CKeloStorage device = Construct(model, kelo::devices::kClsidSerial);
    CKeloProperty subtype = Information(device, kelo::devices::kInfoVariant);
    EXPECT_EQ(std::string(subtype.GetName()), "Sous-type") << model;
    EXPECT_EQ(std::string(subtype.GetFormat().GetString()), "Complete\nSmart\nInconnu") << model;
    EXPECT_EQ(subtype.GetValueLong(), 1) << model;
    // 0 differs from the default of 1, so an update that wrote the default again would be noticed.
    subtype.SetValueLong(0, false, true);
    ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK) << model;
    EXPECT_EQ(Information(device, kelo::devices::kInfoVariant).GetValueLong(), 0) << model;
  }
  // The accented letter is written as the single byte E9, as the narrow string holds it. The
  // escape ends before the "s" because that is not a hexadecimal digit; a following letter from a
  // to f would be taken into it.
  EXPECT_EQ(Text(Information(Construct(kSmart), kelo::devices::kInfoType)),
            "Laveuse/D\xE9sinfecteur WD-series (Smart)");
}

TEST_F(GetingeModels, ThePacsRkiNamesAllTwentyTwoChannelsInKeyOrderAndKeepsAWaitTime) {
  CKeloStorage device = Construct(kPacsRki, kelo::devices::kClsidSerial);
  CKeloStorage sensors = Section(device, Section::Sensors);
  struct Row {
    const char* key;
    const char* name;
    const char* meaning;
  } rows[] = {{"Sensor00", "Capteur 1", "AI00"}, {"Sensor06", "Capteur 6", "AI06"},
              {"Sensor31", "Capteur 22", "AI31"}};
  for (const Row& row : rows) {
    CKeloStorage sensor = sensors.GetStorage(row.key);
    ASSERT_TRUE(sensor.IsValid()) << row.key;
    EXPECT_EQ(std::string(Property(sensor, kelo::devices::kPropCaption).GetName()), row.name) << row.key;
    EXPECT_EQ(Text(Property(sensor, 8)), row.meaning) << row.key;
  }
  // PacsTable gives pressures no type of their own, so this text shows that the table writer
  // filled it in from the kind.
  EXPECT_EQ(Text(Property(sensors.GetStorage("Sensor06"), 9)), "Capteur de pression");

  CKeloProperty wait = Information(device, kelo::devices::kInfoWaitTime);
  EXPECT_EQ(wait.GetValueULong(), 7200u);
  // Ten minutes instead of the initial 7200 seconds, so that an update which set the wait time
  // again would show.
  wait.SetValueULong(600, false, true);
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  EXPECT_EQ(Information(device, kelo::devices::kInfoWaitTime).GetValueULong(), 600u);
}

// A washer's update adds a sensor the storage lost and keeps what the user set.
TEST_F(GetingeModels, AWasherUpdateRestoresItsTableAndKeepsUserValues) {
  constexpr ULONG kColour = 16;
  CKeloStorage device = Construct(kClaro, kelo::devices::kClsidSerial);
  CKeloStorage sensors = Section(device, Section::Sensors);
  // Sensor03 is the A0 row of the Claro table. Removing it first makes sure that its presence
  // after the update comes from the update itself.
  ASSERT_TRUE(sensors.RemoveStorage("Sensor03"));
  // A value no table row uses, so finding it afterwards proves that the existing sensor was not
  // rewritten.
  Property(sensors.GetStorage("Sensor01"), kColour).SetValueULong(0x123456, false, true);
  Information(device, kelo::devices::kInfoLocation).SetValueString("Salle 2", false, true);
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  // The section was fetched before the update and is used again here without being looked up anew,
  // so it must show the storage as it now stands.
  EXPECT_TRUE(sensors.GetStorage("Sensor03").IsValid());
  EXPECT_EQ(Property(sensors.GetStorage("Sensor01"), kColour).GetValueULong(), 0x123456u);
  EXPECT_EQ(Text(Information(device, kelo::devices::kInfoLocation)), "Salle 2");
  ExpectBadInputRefused(kClaro);
}

// The Getinge parsers are not part of this build: the device says so by name.
TEST_F(GetingeModels, AModelWhoseParserIsNotInstalledNamesItAndCannotConnect) {
  // The HS model serves as the example because its family names the sterilisers' parser; the
  // expected id is the same constant the family uses.
  ExpectMissingParserNamed(kHs, kelo::devices::kClsidSerial, kelo::devices::getinge::kParserSterilizer);
}

}  // namespace
