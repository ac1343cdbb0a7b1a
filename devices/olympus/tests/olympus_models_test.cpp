// The Olympus models as stored devices show them: golden dumps of the
// catalogue and of every model's new device, the lines and A0 value an
// update adds or keeps, the ETD 2 without measurements, the reporter's
// socket and sub-type, and a model whose parser is not installed.
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/framework/describe.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "devices/olympus/com_device_olympus_generic.h"

using kelo::devices::CDeviceBase;

using kelo::store::CKeloStoreDevice;

using kelo::devices::olympus::CComDeviceOlympusGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::record_format::Section;
using OlympusFixture = kelo::devices::kit::testing::ModuleFixture<CComDeviceOlympusGeneric>;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/olympus/tests/golden/";

constexpr const char* kQuorvane = "{F31387BD-14A7-408D-BE25-31BD7A6EFBDA}";
constexpr const char* kEtd3 = "{30D4A854-3CE5-4742-AEAE-06267F1634B7}";
constexpr const char* kEtd2 = "{A93B53BC-E263-40EC-B092-A4F4F5461C3C}";
constexpr const char* kReporter = "{9829261A-8680-4395-B866-1DAC5D2826D0}";

class OlympusModels : public OlympusFixture {};

TEST_F(OlympusModels, CatalogueListsEveryModelInTableOrder) {
  ASSERT_EQ(kelo::devices::olympus::Models().size(), 5u);
  std::string difference =
      CompareWithGolden(CatalogueDump(kelo::devices::olympus::Models()), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

TEST_F(OlympusModels, EveryModelConstructsItsGoldenDevice) {
  std::string dump = ConstructDump(kelo::devices::olympus::Models(), kelo::devices::kClsidSerial);
  std::string difference = CompareWithGolden(dump, kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// An update adds missing lines and A0 value and keeps the user's.
TEST_F(OlympusModels, AnUpdateAddsMissingLinesAndKeepsTheUsersOnes) {
  CKeloStorage device = Construct(kEtd3, kelo::devices::kClsidSerial);
  CKeloStorage lines = Section(device, Section::Lines);
  ASSERT_TRUE(lines.GetStorage("Line08").IsValid());
  lines.GetStorage("Line01").GetProperty(12).SetValueDouble(75, VT_R8, false, true);
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  EXPECT_DOUBLE_EQ(lines.GetStorage("Line01").GetProperty(12, sofNoCreate).GetValueDouble(), 75);

  ASSERT_TRUE(device.RemoveStorage(kelo::record_format::SectionClass(Section::Lines)));
  ASSERT_TRUE(device.RemoveStorage(kelo::record_format::SectionClass(Section::CalculatedValues)));
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  EXPECT_DOUBLE_EQ(Section(device, Section::Lines).GetStorage("Line01").GetProperty(12, sofNoCreate).GetValueDouble(),
                   80);
  CKeloStorage value = Section(device, Section::CalculatedValues).GetStorage("CalculatedValue01");
  EXPECT_DOUBLE_EQ(value.GetProperty(4100, sofNoCreate).GetValueDouble(), 3);
}

TEST_F(OlympusModels, TheEtd2HasNoMeasurementsAndNoDisplay) {
  CKeloStorage device = Construct(kEtd2, kelo::devices::kClsidSerial);
  for (kelo::record_format::Section section :
       {Section::Sensors, Section::Lines, Section::CalculatedValues, Section::Display}) {
    EXPECT_FALSE(device.GetStorage(kelo::record_format::SectionClass(section)).IsValid())
        << kelo::record_format::SectionName(section);
  }
}

TEST_F(OlympusModels, TheReporterTalksInSocketMode2AndKeepsItsSubType) {
  // The socket transport is not part of this build: its section as it writes it.
  CKeloStorage device = list_.CreateUniqueStorage();
  device.SetClass(CKeloStoreDevice::GetClassId());
  CKeloStorage connection =
      kelo::devices::CreateSection(device, kelo::devices::kNameConnection, kelo::devices::kClassConnection);
  CKeloStorage socket = kelo::devices::CreateSection(connection, kelo::devices::kNameConnectionParameter,
                                                     kelo::devices::kClassSocketParameters);
  socket.CreateProperty(6).SetValueULong(1, false, true);
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kReporter);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->ApplyConnectionDefaultsToDevice(device), S_OK);
  EXPECT_EQ(socket.GetProperty(6, sofNoCreate).GetValueULong(), 2u);
  EXPECT_EQ(std::string(connection.GetProperty(4, sofNoCreate).Build().GetString()), "TCP/IP");

  CKeloStorage reporter = Construct(kReporter, kelo::devices::kClsidSerial);
  CKeloStorage information = Section(reporter, Section::Information);
  CKeloProperty subtype = information.GetProperty(kelo::devices::kInfoVariant, sofNoCreate);
  ASSERT_TRUE(subtype.IsValid());
  EXPECT_EQ(std::string(subtype.GetFormat().GetString()), "Default\nBugfix f\xFCr E&L\nUnknown");
  subtype.SetValueLong(1, false, true);
  ASSERT_EQ(object_->UpdateStorage(reporter.GetDispatch()), S_OK);
  EXPECT_EQ(information.GetProperty(kelo::devices::kInfoVariant, sofNoCreate).GetValueLong(), 1);
}

// The ETD parser is a class outside the system: the device says so by name.
TEST_F(OlympusModels, AModelWhoseParserIsNotInstalledNamesItAndCannotConnect) {
  CKeloStorage device = Construct(kQuorvane, kelo::devices::kClsidSerial);
  CComPtr<CComDeviceOlympusGeneric> object = MakeComObject<CComDeviceOlympusGeneric>();
  EXPECT_EQ(object->Create(device.GetDispatch()), E_FAIL);
  CString message = Section(device, Section::Information).GetProperty(kelo::devices::kInfoMessage, sofNoCreate).Build();
  EXPECT_NE(std::string(message.GetString()).find(kelo::devices::olympus::kParserEtd), std::string::npos)
      << message.GetString();
}

}  // namespace
