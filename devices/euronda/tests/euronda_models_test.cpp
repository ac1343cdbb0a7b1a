// The Euronda models as stored devices show them: golden dumps of the
// catalogue and of every model's new device, the table sensors' naming and
// kinds, the connection and file defaults and the updates that keep or
// restore values (an E9 runs with its parser in euronda_serial_run_test).
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/euronda/com_device_euronda_generic.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/module_kit/testing/module_fixture.h"

using kelo::devices::euronda::CComDeviceEurondaGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::kGuidText;
using kelo::record_format::Section;
using EurondaFixture = kelo::devices::kit::testing::ModuleFixture<CComDeviceEurondaGeneric>;
using kelo::protocols::CLSID_ComProtocolPollEurondaNextE9;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

// The macro has to be a string literal, since it is joined to the path at compile time. The
// closing slash matters because the tests append bare file names to it.
const std::string kGolden = KELO_SOURCE_DIR "/devices/euronda/tests/golden/";

// Construct finds a model by these ids. Six of the seven models have one here; the seventh is
// reached only by the two golden tests, which walk the whole span.
constexpr const char* kE9 = "{DFCD76A4-CEB9-4029-B20A-761D39B035CF}";
constexpr const char* kNextE9 = "{B27ABB26-7E63-4F8C-A891-3E64AD965CFE}";
constexpr const char* kRecorderE9 = "{1FD582C2-81E0-445B-8246-3B34C2D11461}";
constexpr const char* kExl = "{B3B6FEF8-220D-4B49-9368-75358995388F}";
constexpr const char* kEuromatic = "{CA5943B3-9CC6-4708-9D0F-2D753415FEC8}";
constexpr const char* kEurosafe = "{09BA4F32-E872-44EB-BE5B-E8AF8C3E8849}";

class EurondaModels : public EurondaFixture {
 protected:
  // The text is copied into the returned string before the temporary that Build gives goes away.
  static std::string Text(const CKeloProperty& property) { return property.Build().GetString(); }
  static CKeloProperty SensorProperty(const CKeloStorage& device, const char* key, ULONG id) {
    return Section(device, Section::Sensors).GetStorage(key).GetProperty(id, sofNoCreate);
  }
};

// The count is asserted first, so an added or dropped model stops the test with a plain number
// before the dumps are compared. A new model needs this count and both golden files brought up to
// date.
TEST_F(EurondaModels, CatalogueListsEveryModelInTableOrder) {
  ASSERT_EQ(kelo::devices::euronda::Models().size(), 7u);
  std::string difference =
      CompareWithGolden(CatalogueDump(kelo::devices::euronda::Models()), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// Each on its transport: the two autoclaves on the serial line, the others on files.
TEST_F(EurondaModels, EveryModelConstructsItsGoldenDevice) {
  // This is a position in Models(), not a property of a model: the first two rows are built on the
  // serial line and the remaining five on files. Moving a file model ahead of the autoclaves would
  // build it on the wrong transport.
  constexpr std::size_t kSerialModels = 2;
  std::span<const kelo::devices::kit::ModelSpec> models = kelo::devices::euronda::Models();
  std::string dump = ConstructDump(models.first(kSerialModels), kelo::devices::kClsidSerial) +
                     ConstructDump(models.subspan(kSerialModels), kelo::devices::kClsidFile);
  std::string difference = CompareWithGolden(dump, kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// Table sensors are named by their position in key order, whatever their key.
TEST_F(EurondaModels, TableSensorsAreNamedInKeyOrderWithTheirKindsTexts) {
  // The expected numbers show the gaps in the keys. In the Next E9, Sensor09 is ninth but Sensor12
  // is eleventh, so just one key lies between them; in the Euromatic two keys precede Sensor04,
  // which makes it "Capteur 3".
  constexpr ULONG kTypeText = 9;
  struct Row {
    const char* model;
    const char* key;
    const char* name;
    // Null leaves the kind's text unchecked for that row. Expected texts are compared byte by
    // byte, with the accented letter as the single byte E9, so a UTF-8 spelling would not match.
    const char* type;
  } rows[] = {
      {kNextE9, "Sensor12", "Capteur 11", "Capteur de conductivit\xE9"},
      {kNextE9, "Sensor09", "Capteur 9", "Tension"},
      {kEuromatic, "Sensor04", "Capteur 3", nullptr},
      {kExl, "Sensor07", "Capteur 7", nullptr},
  };
  for (const Row& row : rows) {
    CKeloStorage sensor = Section(Construct(row.model), Section::Sensors).GetStorage(row.key);
    ASSERT_TRUE(sensor.IsValid()) << row.model << " " << row.key;
    // The caption is read from the property's name, not from its value.
    EXPECT_EQ(std::string(sensor.GetProperty(kelo::devices::kPropCaption, sofNoCreate).GetName()), row.name)
        << row.model << " " << row.key;
    if (row.type != nullptr) {
      EXPECT_EQ(Text(sensor.GetProperty(kTypeText, sofNoCreate)), row.type) << row.key;
    }
  }
}

TEST_F(EurondaModels, SerialModelsTalkTheirProtocolAt19200Baud) {
  struct Row {
    const char* model;
    const char* protocol;
  } rows[] = {{kE9, kelo::devices::euronda::kProtocolEuronda},
              {kNextE9, kGuidText<CLSID_ComProtocolPollEurondaNextE9>.text}};
  for (const Row& row : rows) {
    CKeloStorage device = Construct(row.model, kelo::devices::kClsidSerial);
    EXPECT_EQ(Text(kelo::devices::kit::ConnectionOf(device).GetProperty(6, sofNoCreate)), row.protocol) << row.model;
    CKeloStorage serial = Parameters(device, kelo::devices::kClassSerialParameters);
    // The stored baud rate is a code, not the speed: 8 is what the 19200 baud of the test's title
    // looks like here.
    EXPECT_EQ(serial.GetProperty(kelo::devices::kit::kSerialBaudRate, sofNoCreate).GetValueULong(), 8u) << row.model;
  }
}

TEST_F(EurondaModels, FileModelsWaitForTheMarkerAndReadTheirPattern) {
  struct Row {
    const char* model;
    const char* mask;
    ULONG extras;
  } rows[] = {{kExl, "*.OVO", 3}, {kEuromatic, "*.TXT", 2}, {kEurosafe, "*.TXT", 1}};
  for (const Row& row : rows) {
    CKeloStorage file = Parameters(Construct(row.model, kelo::devices::kClsidFile), kelo::devices::kClassFileParameters);
    EXPECT_EQ(Text(file.GetProperty(kelo::devices::kit::kFileMask, sofNoCreate)), row.mask) << row.model;
    EXPECT_EQ(file.GetProperty(kelo::devices::kit::kFileExtras, sofNoCreate).GetValueULong(), row.extras) << row.model;
    // Only bit 0x4 is looked at, so other flags may differ between models, whereas the mask and
    // the extras above must match exactly.
    EXPECT_NE(file.GetProperty(kelo::devices::kit::kFileProperties, sofNoCreate).GetValueULong() & 0x4, 0u)
        << row.model;
  }
}

TEST_F(EurondaModels, UpdatesKeepTheRecordersVersionAndRestoreTheWashersCategory) {
  CKeloStorage recorder = Construct(kRecorderE9, kelo::devices::kClsidFile);
  CKeloStorage information = Section(recorder, Section::Information);
  EXPECT_EQ(std::string(information.GetProperty(kelo::devices::kInfoVariant, sofNoCreate).GetFormat().GetString()),
            "v1.01\nv2.16\n--");
  // The choice is written through the same section handle that is read again after the update, so
  // the last check sees what UpdateStorage left in the device.
  information.GetProperty(kelo::devices::kInfoVariant, sofNoCreate).SetValueLong(1, false, true);
  ASSERT_EQ(object_->UpdateStorage(recorder.GetDispatch()), S_OK);
  EXPECT_EQ(information.GetProperty(kelo::devices::kInfoVariant, sofNoCreate).GetValueLong(), 1);

  CKeloStorage washer = Construct(kEurosafe, kelo::devices::kClsidFile);
  CKeloStorage washer_information = Section(washer, Section::Information);
  // The category is first moved to 2, away from the expected 3; otherwise an update that did
  // nothing would pass as well.
  washer_information.GetProperty(kelo::devices::kInfoCategory, sofNoCreate).SetValueULong(2, false, true);
  ASSERT_EQ(object_->UpdateStorage(washer.GetDispatch()), S_OK);
  EXPECT_EQ(washer_information.GetProperty(kelo::devices::kInfoCategory, sofNoCreate).GetValueULong(), 3u);
  ExpectBadInputRefused(kEurosafe);
}

}  // namespace
