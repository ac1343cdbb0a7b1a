// The SteelCo models: golden dumps of the catalogue and of every model's
// new device, the two sensor tables with their shades, the families'
// connection defaults, bad input, and DataLive reports run through the file
// transport and the DataLive parser into records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "devices/framework/describe.h"
#include "platform/corelib/maths/color_ref.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "devices/steelco/com_device_steelco_generic.h"
#include "parsers/framework/testing/test_host.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_record.h"

using kelo::devices::CDeviceBase;

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreRecord;

using kelo::devices::steelco::CComDeviceSteelCoGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::parsers::testing::CTestFolder;
using kelo::parsers::testing::ReadFixture;
using kelo::record_format::Section;
using kelo::devices::CLSID_ComDeviceSteelCoGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

// The golden file names are appended to this text as it stands, so the closing slash has to stay.
const std::string kGolden = KELO_SOURCE_DIR "/devices/steelco/tests/golden/";
// The model ids are written as the storage carries them, braces included: the folder test at the
// end compares the stored property with kDataLiveDs as text.
constexpr const char* kDs50 = "{A529CBE7-4671-4C55-BA30-A6F1E031A5EA}";
constexpr const char* kDataLiveVs = "{67E938F3-71CD-43B9-AE45-C17038646DF2}";
constexpr const char* kDataLiveDs = "{8B75437E-5BED-44EB-8994-1735FF315C4C}";
constexpr const char* kTta23 = "{A5C11E0A-0C0C-4B35-8623-27444DA49503}";

using SteelCoModels = kelo::devices::kit::testing::ModuleFixture<CComDeviceSteelCoGeneric>;

TEST_F(SteelCoModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  auto models = kelo::devices::steelco::Models();
  // A wrong count ends the test here, before any dump is compared. A model added to the catalogue
  // changes this number and the golden files together.
  ASSERT_EQ(models.size(), 7u);
  // CompareWithGolden gives an empty text when dump and file agree; otherwise the text it returns
  // becomes the failure message.
  std::string difference = CompareWithGolden(CatalogueDump(models), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
  // The new devices are dumped on a serial connection; what the families do on a file or socket
  // connection is checked in ConnectionDefaultsOfTheFamilies.
  difference = CompareWithGolden(ConstructDump(models, kelo::devices::kClsidSerial), kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// Opened with sofNoCreate, so that a check cannot itself add the property it asks for to the
// storage.
ULONG Number(const CKeloStorage& storage, ULONG id) { return storage.GetProperty(id, sofNoCreate).GetValueULong(); }

// The keys are channel numbers with gaps, while the labels count the rows: Sensor001 is "Capteur
// 1", but Sensor209, the forty-fourth channel, is "Capteur 44". A channel inserted in the middle
// therefore shifts the labels after it and leaves the keys alone.
TEST_F(SteelCoModels, DataLiveWritesItsFortyFourChannelsInKeyOrder) {
  CKeloStorage device = Construct(kDataLiveDs);
  CKeloStorage sensors = Section(device, Section::Sensors);
  CKeloStorage first = sensors.GetStorage("Sensor001");
  EXPECT_EQ(first.GetProperty(3, sofNoCreate).GetName(), "Capteur 1");
  EXPECT_EQ(first.GetProperty(8, sofNoCreate).Build(), "Chamber temperature (Control)");
  // Property 16 is the colour as a COLORREF, which keeps red in the low byte: 0x0000FF is pure
  // red, not blue.
  EXPECT_EQ(Number(first, 16), 0x0000FFu);
  EXPECT_EQ(sensors.GetStorage("Sensor209").GetProperty(3, sofNoCreate).GetName(), "Capteur 44");
  // The fourth byte of the GUID is the channel number in hexadecimal: 0x15 is 21 for Sensor021,
  // and 0xC0 is 192 for Sensor192 on the next line.
  EXPECT_EQ(sensors.GetStorage("Sensor021").GetProperty(7, sofNoCreate).Build(), "{E326E015-DFDE-49C7-AA87-A18920A7BC14}");
  EXPECT_EQ(sensors.GetStorage("Sensor192").GetProperty(7, sofNoCreate).Build(), "{E326E0C0-DFDE-49C7-AA87-A18920A7BC14}");
  // "Conductivity" is a plain value, not a conductivity sensor.
  EXPECT_EQ(sensors.GetStorage("Sensor050").GetProperty(9, sofNoCreate).Build(), "Valeur");
  // A shade: the tank temperature of the recorder is the control's, lightened by 1/12.
  EXPECT_EQ(Number(sensors.GetStorage("Sensor004"), 16), kelo::maths::LightenedColour(0x0080FF, 1.0 / 12));
  EXPECT_EQ(Number(sensors.GetStorage("Sensor201"), 20), 2u);
  EXPECT_EQ(Number(sensors.GetStorage("Sensor030"), 20), 0u);
  // The two DataLive models differ in their category: 3 for the DS here, 2 for the VS on the next
  // line.
  EXPECT_EQ(Number(Section(device, Section::Information), kelo::devices::kInfoCategory), 3u);
  EXPECT_EQ(Number(Section(Construct(kDataLiveVs), Section::Information), kelo::devices::kInfoCategory), 2u);
}

// Key 11 is left out, so from there on the label lags the key by one: Sensor12 is "Capteur 11".
// The keys have two digits here and three in the DataLive table, and a key must be asked for in
// the width of its own table.
TEST_F(SteelCoModels, Tta23WritesElevenChannelsAndItsPressuresInBar) {
  CKeloStorage sensors = Section(Construct(kTta23), Section::Sensors);
  EXPECT_EQ(sensors.GetStorage("Sensor12").GetProperty(3, sofNoCreate).GetName(), "Capteur 11");
  EXPECT_FALSE(sensors.GetStorage("Sensor11").IsValid());
  CKeloStorage theoretic = sensors.GetStorage("Sensor07");
  EXPECT_EQ(theoretic.GetProperty(9, sofNoCreate).Build(), "Evaluation");
  EXPECT_EQ(Number(theoretic, 16), 0x800080u);
  CKeloStorage conductivity = sensors.GetStorage("Sensor12");
  double from = 0, to = 0;
  // The range comes back through the two doubles. Without a range the test stops here, rather than
  // comparing the zeros they start with.
  ASSERT_TRUE(conductivity.GetProperty(18, sofNoCreate).GetRangeDouble(from, to));
  EXPECT_DOUBLE_EQ(from, 0.1);
  EXPECT_DOUBLE_EQ(to, 2000);
  EXPECT_EQ(Number(conductivity, 5), 1u);
  // Readings in millibar scaled by 0.001 over 0 to 4: bar, index 2 of the pressure units.
  for (const char* key : {"Sensor06", "Sensor08", "Sensor10"}) EXPECT_EQ(Number(sensors.GetStorage(key), 11), 2u) << key;
}

TEST_F(SteelCoModels, ConnectionDefaultsOfTheFamilies) {
  CKeloStorage ds50 = Parameters(Construct(kDs50, kelo::devices::kClsidSerial), kelo::devices::kClassSerialParameters);
  // Property 5 of the serial parameters holds the baud rate as an index, not as the rate itself;
  // the TTA 23 below has index 8 in the same place.
  EXPECT_EQ(Number(ds50, 5), 4u);
  // The rate is a default and not a fixed setting: with the read-only flag clear it can still be
  // changed on the device.
  EXPECT_EQ(ds50.GetProperty(5, sofNoCreate).GetFlags() & spfReadOnly, 0u);

  CKeloStorage tta = Construct(kTta23, kelo::devices::kClsidSerial);
  EXPECT_EQ(Number(Parameters(tta, kelo::devices::kClassSerialParameters), 5), 8u);
  EXPECT_EQ(tta.GetStorage(kelo::devices::kClassConnection).GetProperty(6, sofNoCreate).Build(),
            kelo::devices::steelco::kProtocolPollNextE9);

  CKeloStorage file = Parameters(Construct(kDataLiveDs, kelo::devices::kClsidFile), kelo::devices::kClassFileParameters);
  EXPECT_EQ(file.GetProperty(8, sofNoCreate).Build(), "*.xml");
  // One bit is masked out here and on the next line, so the test holds whatever the other bits of
  // these options are.
  EXPECT_EQ(Number(file, 5) & 2, 2u);
  EXPECT_EQ(Number(file, 7) & 4, 4u);

  // A TTA 23 on a socket connection gets the protocol and no baud rate.
  CKeloStorage device = list_.CreateUniqueStorage();
  // This device is put together by hand, with an empty connection, so that the protocol found at
  // the end can come from ApplyConnectionDefaultsToDevice and from nothing before it.
  device.SetClass(CKeloStoreDevice::GetClassId());
  CKeloStorage connection =
      kelo::devices::CreateSection(device, kelo::devices::kNameConnection, kelo::devices::kClassConnection);
  // The transport has to be in place before the defaults are applied, because they depend on it:
  // the same model had a baud rate on the serial connection above and gets none here.
  connection.CreateProperty(kelo::devices::kPropConnectionTransport).SetValueString(kelo::devices::kClsidSocket, false, true);
  kelo::devices::CreateSection(connection, kelo::devices::kNameConnectionParameter, kelo::devices::kClassSocketParameters);
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kTta23);
  // The pointer is used on the next line, so a model that was not created must end the test here.
  ASSERT_TRUE(model);
  EXPECT_EQ(model->ApplyConnectionDefaultsToDevice(device), S_OK);
  EXPECT_EQ(connection.GetProperty(6, sofNoCreate).Build(), kelo::devices::steelco::kProtocolPollNextE9);
  EXPECT_FALSE(Parameters(device, kelo::devices::kClassSocketParameters).GetProperty(5, sofNoCreate).IsValid());
}

TEST_F(SteelCoModels, BadInputIsRefused) {
  ExpectBadInputRefused(kTta23);
  // The DS/DA A0 value comes with an update.
  CKeloStorage bare = list_.CreateUniqueStorage();
  // Besides its class the device carries no more than a model id, so the section of calculated
  // values found after UpdateStorage was added by that call.
  bare.SetClass(CKeloStoreDevice::GetClassId());
  bare.CreateProperty(kelo::devices::kPropDeviceModelType).SetValueString("{C373E622-A4DE-4581-B071-0B4DA95A779D}", false, true);
  EXPECT_EQ(object_->UpdateStorage(bare.GetDispatch()), S_OK);
  EXPECT_TRUE(Section(bare, Section::CalculatedValues).IsValid());
}

// A DataLive DS on the file transport with its own parser: a report dropped
// into its folder becomes the record file, and a second report dropped
// after it becomes the next record.
TEST_F(SteelCoModels, DataLiveReportsInTheFolderBecomeOneRecordEach) {
  namespace fs = std::filesystem;
  CKeloStorage device = Construct(kDataLiveDs, kelo::devices::kClsidFile);
  CTestFolder folder("kelo-steelco-datalive-run");
  // The transport watches this subfolder and not the test's folder itself, where the reports are
  // first written and the record is filed.
  const fs::path incoming = folder.Path() / "in";
  fs::create_directories(incoming);
  device.GetStorage(kelo::devices::kClassConnection)
      .GetStorage(kelo::devices::kClassFileParameters)
      .CreateProperty(6)
      .SetValueString(incoming.c_str(), false, true);
  // An unreadable or empty fixture ends the test before the search below relies on its contents.
  const std::string first = ReadFixture(KELO_SOURCE_DIR "/parsers/steelco_datalive/tests/fixtures/datalive_report.xml");
  ASSERT_FALSE(first.empty());
  std::string second = first;
  // The 25 characters are the 20 of the tag, the four digits and the "<" after them, and the new
  // text is as long. The "<" makes sure that the number is exactly 1234 and not the start of a
  // longer one. If the fixture lacks this text, find returns npos and replace throws, which fails
  // the test.
  second.replace(second.find("<Progressive_Number>1234<"), 25, "<Progressive_Number>1235<");
  // Written beside the folder and moved in, so that the transport reads each
  // whole; the device's defaults leave the files there, with a marker each.
  auto drop = [&](const char* name, const std::string& bytes) {
    // The stream is a temporary, closed at the end of this statement, so all bytes are written out
    // before the rename below. Binary mode keeps the line ends as they are in the fixture.
    std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
    fs::rename(folder.Path() / name, incoming / name);
  };
  int dropped = 0;
  // The callback is called repeatedly until it returns true. With asked at 0 it drops the first
  // report; once asked reaches 1 it drops the second; once asked reaches 2 the run ends. Waiting
  // between the drops keeps the two reports from lying in the folder together at the start.
  auto run = kelo::devices::kit::testing::RunWithConnection(
      CLSID_ComDeviceSteelCoGeneric, device, folder.Path(), [&](int asked) {
        if (dropped == 0) {
          drop("cycle1.xml", first);
          dropped = 1;
        } else if (dropped == 1 && asked >= 1) {
          drop("cycle2.xml", second);
          dropped = 2;
        }
        return dropped == 2 && asked >= 2;
      });
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed) << "the second report began the next record";
  ASSERT_TRUE(run.filed);
  CKeloStoreRecord record(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = record.GetDevice();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetStorage().GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate).Build(), kDataLiveDs);
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = copy->GetDeviceInformation(false, false);
  ASSERT_TRUE(information);
  // The record has the number of the first report. The second one, 1235, was dropped before the
  // run ended but must not reach this file.
  EXPECT_EQ(information->GetCycleCounter(), "1234");
  EXPECT_EQ(information->GetDeviceId(), "SC-4711");
  CKeloStorage sensors = Section(copy->GetStorage(), Section::Sensors);
  // The record is checked for channels from the beginning, the middle and the end of the table, as
  // it holds the curves of the report and not the whole table of a new device.
  for (const char* key : {"Sensor001", "Sensor030", "Sensor200"}) EXPECT_TRUE(sensors.GetStorage(key).IsValid()) << key;
  EXPECT_FALSE(sensors.GetStorage("Sensor002").IsValid()) << "the report carries no such curve";
}

}  // namespace
