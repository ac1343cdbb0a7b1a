// The Hawo models as stored devices show them: golden dumps of the
// catalogue and of every model's new device, the sealing limits and
// recording settings a record's copy freezes, the ValiPak limits, the
// NanoPak's file defaults, the updates that describe older settings or keep
// the user's choice, and a Net sealer run with its parser.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/framework/connection_parameters.h"
#include "devices/hawo/com_device_hawo_generic.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "devices/hawo/tests/batch_report.h"
#include "devices/module_kit/testing/device_run.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/com/module_resources.h"
#include "protocols/http/testing/peer_process.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::devices::CDeviceBase;
using kelo::devices::CKeloStoreDeviceConnectionParametersFile;

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::hawo::CComDeviceHawoGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::record_format::Section;
using HawoFixture = kelo::devices::kit::testing::ModuleFixture<CComDeviceHawoGeneric>;
using kelo::devices::CLSID_ComDeviceHawoGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace hawo = kelo::devices::hawo;

// The path starts at the source tree, so the dumps are found from whatever directory the tests run
// in. File names are appended directly, which is why the slash at the end matters.
const std::string kGolden = KELO_SOURCE_DIR "/devices/hawo/tests/golden/";

// Model ids as text, handed to Construct, CreateModel and OfferedTransports to pick the model a
// test works on.
constexpr const char* kNet = "{8DB837AE-C6D9-4A19-A3FB-5C70DC411CB3}";
constexpr const char* kText = "{9C97BD51-EF62-4003-92CF-E84F433D9C9B}";
constexpr const char* kUsb = "{F66EE746-7A85-4D6E-B700-7D72934871DE}";
constexpr const char* kValiPak380 = "{EBB94677-ACA7-4704-98B5-F3D8CF9586C8}";
constexpr const char* kValiPak480 = "{878ACA65-6925-426A-9952-FFE9CC4EA9B5}";
constexpr const char* kValiPak950 = "{820535C0-3105-454F-811F-6BD47A84C9E1}";
constexpr const char* kValiPak650 = "{B139902F-83BB-4D91-8459-995CFF91DC63}";
// The address the socket connects to.
constexpr ULONG kSocketPeerAddress = 4;
// Written to kSocketMode. It is the same value 2 that a newly constructed EcoPak is expected to
// show there.
constexpr ULONG kClientHoldingItsConnection = 2;

// Shortcuts to the parts of a stored device that the tests read and edit. What they return refers
// to the stored device itself, so a value set through them is seen by a later update of that
// device.
class HawoModels : public HawoFixture {
 protected:
  // Gives the text the property builds rather than its raw value, copied into a string that
  // outlives the temporary built here.
  static std::string Text(const CKeloProperty& property) { return property.Build().GetString(); }
  // Looks up without creating, so a missing property comes back invalid and a test can check that
  // it is absent.
  static CKeloProperty Property(const CKeloStorage& storage, ULONG id) { return storage.GetProperty(id, sofNoCreate); }
  // Limits lie two levels down: one section for all limits, and in it one per measured quantity.
  static CKeloStorage Limit(const CKeloStorage& device, const char* limit_class) {
    return device.GetStorage(hawo::kClassLimits).GetStorage(limit_class);
  }
  static CKeloStorage Settings(const CKeloStorage& device) { return device.GetStorage(hawo::kClassMiscellaneous); }
};

TEST_F(HawoModels, CatalogueListsEveryModelInTableOrder) {
  // Fatal on purpose: a different count makes the golden comparison below pointless. The next test
  // also slices this table by position.
  ASSERT_EQ(hawo::Models().size(), 9u);
  std::string difference = CompareWithGolden(CatalogueDump(hawo::Models()), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
  // Compared as sets, so the order in which transports are offered does not matter, but one too
  // many or too few fails.
  EXPECT_EQ(OfferedTransports(kNet), (std::set<std::string>{kelo::devices::kClsidSocket, kelo::devices::kClsidTrace}));
}

// Each on its first transport: the Hm/Hd Net on the socket, the USB model
// on files, the others on the serial line.
TEST_F(HawoModels, EveryModelConstructsItsGoldenDevice) {
  std::span<const kelo::devices::kit::ModelSpec> models = hawo::Models();
  // The slices depend on the table's order: row 0 goes on the socket, row 1 on files and rows 2 to
  // 8 on the serial line. A row inserted near the front would shift models onto another transport
  // and change the dump.
  std::string dump = ConstructDump(models.first(1), kelo::devices::kClsidSocket) +
                     ConstructDump(models.subspan(1, 1), kelo::devices::kClsidFile) +
                     ConstructDump(models.subspan(2), kelo::devices::kClsidSerial);
  // An empty result means the dump matches; otherwise the text tells the difference and becomes
  // the failure message.
  std::string difference = CompareWithGolden(dump, kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// A record documents the limits and settings as they were; the device
// keeps its own editable, and an update or a second writing keeps what the
// user set.
TEST_F(HawoModels, ARecordsCopyFreezesLimitsAndSettingsAndTheDeviceKeepsItsOwn) {
  CKeloStorage device = Construct(kText, kelo::devices::kClsidSerial);
  CKeloStorage temperature = Limit(device, hawo::kClassLimitTemperature);
  ASSERT_TRUE(temperature.IsValid());
  // Two edits such as a user makes. The 170 is looked for after the update and again after the
  // sections are written a second time, the 25 after the update.
  Property(temperature, hawo::kLimitMinimum).SetValueULong(170, false, true);
  Property(Settings(device), hawo::kSealsPerRecord).SetValueULong(25, false, true);
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  EXPECT_EQ(Property(temperature, hawo::kLimitMinimum).GetValueULong(), 170u);
  EXPECT_EQ(Property(Settings(device), hawo::kSealsPerRecord).GetValueULong(), 25u);

  // A model made on its own lets the test call WriteSettingSections directly on a device that
  // already has its sections, which must leave the edited limit alone.
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kText);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->WriteSettingSections(device), S_OK);
  EXPECT_EQ(Property(temperature, hawo::kLimitMinimum).GetValueULong(), 170u);

  // The copy is a storage of its own. Only it goes through PrepareRecordDevice, so the loop below
  // can compare a frozen section with the device's editable one.
  CKeloStorage copy = list_.CreateUniqueStorage();
  ASSERT_TRUE(copy.AddCopyOf(device, false));
  EXPECT_EQ(model->PrepareRecordDevice(copy), S_OK);
  struct Frozen {
    CKeloStorage (*section)(const CKeloStorage&);
    ULONG id;
  } frozen[] = {
      {[](const CKeloStorage& d) { return Limit(d, hawo::kClassLimitTemperature); }, hawo::kLimitMinimum},
      {[](const CKeloStorage& d) { return Limit(d, hawo::kClassLimitPressure); }, hawo::kLimitMaximum},
      {Settings, hawo::kSealsPerRecord},
      {Settings, hawo::kClosingTime},
      {Settings, hawo::kIdleTime},
  };
  // Each row pairs a section getter with a property id, so the same setting is read once from the
  // copy and once from the device.
  for (const Frozen& f : frozen) {
    // The copy must carry the read-only flag and no other, hence the exact comparison. On the
    // device only the read-only bit is tested, and other flags may be set.
    EXPECT_EQ(Property(f.section(copy), f.id).GetFlags(), static_cast<ULONG>(spfReadOnly)) << f.id;
    EXPECT_EQ(Property(f.section(device), f.id).GetFlags() & spfReadOnly, 0u) << f.id;
  }
  // Without the sections there is nothing to freeze.
  EXPECT_EQ(model->PrepareRecordDevice(list_.CreateUniqueStorage()), S_OK);
}

// A new sealer names its four sensors in the interface language, and in
// the module's French under French.
TEST_F(HawoModels, ANewDeviceNamesItsSensorsInTheInterfaceLanguage) {
  struct Case {
    LANGID language;
    const char* names[4];
    const char* meanings[4];
  };
  // The texts are single-byte ANSI, where E9 is an accented e. The literal is split after that
  // escape because the following e is itself a hex digit and would be read as part of it; the
  // degree signs before a C further down are split for the same reason.
  const Case cases[] = {
      {0x040C,
       {"Capteur 1", "Capteur 2", "Capteur 3", "Capteur 4"},
       {"Temp\xE9rature", "Pression de contact", "Dur\xE9" "e soudure", "Vitesse de soudure"}},
      {0x0409,
       {"Sensor 1", "Sensor 2", "Sensor 3", "Sensor 4"},
       {"Temperature", "Contact pressure", "Sealing time", "Sealing speed"}},
      {0x0407,
       {"Sensor 1", "Sensor 2", "Sensor 3", "Sensor 4"},
       {"Temperatur", "Anpressdruck", "Siegelzeit", "Siegelgeschwindigkeit"}},
  };
  // The keys are the same in every language; only the caption's name and the meaning change.
  constexpr const char* kKeys[] = {"Sensor01", "Sensor02", "Sensor03", "Sensor04"};
  for (const Case& c : cases) {
    // Has to come before Construct, which writes the sensor texts in the language set at that
    // moment.
    kelo::com::SetInterfaceLanguage(c.language);
    CKeloStorage device = Construct(kUsb);
    CKeloStorage sensors = Section(device, Section::Sensors);
    // Set back before the first assertion, because a failing ASSERT leaves the test at once and
    // would carry the language into later tests. The texts are read after this line, so they must
    // have been stored in the device.
    kelo::com::SetInterfaceLanguage(0);
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
      // Names the failing case by decimal language id and key, for example "1036 Sensor02" for
      // French.
      SCOPED_TRACE(std::to_string(c.language) + " " + kKeys[i]);
      CKeloStorage sensor = sensors.GetStorage(kKeys[i]);
      ASSERT_TRUE(sensor.IsValid());
      // The sensor's name is the name of its caption property, not that property's value; the
      // meaning is the value of property 8.
      EXPECT_EQ(std::string(Property(sensor, kelo::devices::kPropCaption).GetName()), c.names[i]);
      EXPECT_EQ(Text(Property(sensor, 8)), c.meanings[i]);
    }
  }
}

TEST_F(HawoModels, ValiPakPressureLimitsAreDecimalAndTemperaturesWhole) {
  CKeloStorage device = Construct(kValiPak380, kelo::devices::kClsidSerial);
  CKeloStorage pressure = Limit(device, hawo::kClassLimitPressure);
  // The limit's caption also carries the unit, here volts, which goes with a range of 0 to 3.
  EXPECT_EQ(std::string(Property(pressure, kelo::devices::kPropCaption).GetName()), "Pression (V)");
  struct Row {
    CKeloStorage limit;
    ULONG id;
    VARTYPE type;
    double value;
  } rows[] = {{pressure, hawo::kLimitMinimum, VT_R8, 0},
              {pressure, hawo::kLimitMaximum, VT_R8, 3},
              {Limit(device, hawo::kClassLimitTemperature), hawo::kLimitMinimum, VT_UI4, 110},
              {Limit(device, hawo::kClassLimitTemperature), hawo::kLimitMaximum, VT_UI4, 190}};
  for (const Row& row : rows) {
    // The raw variant shows the type the limit is stored in, which the conversion to double below
    // would hide: 110 must be VT_UI4, while the pressure's 3 must be VT_R8.
    CComVariant value = Property(row.limit, row.id).GetValue();
    EXPECT_EQ(value.vt, row.type) << row.id;
    EXPECT_DOUBLE_EQ(Property(row.limit, row.id).GetValueDouble(), row.value) << row.id;
  }
}

// The EcoPak talks TCP/IP on its port; the NanoPak's CSV files are read
// only over the file transport.
TEST_F(HawoModels, ValiPakLinksGetTheirPortOrTheirFolderDefaults) {
  CKeloStorage ecopak = Construct(kValiPak650, kelo::devices::kClsidSocket);
  CKeloStorage socket = Parameters(ecopak, kelo::devices::kClassSocketParameters);
  // The port is compared as text, the mode in the next line as a number.
  EXPECT_EQ(Text(Property(socket, kelo::devices::kit::kSocketPort)), "4444");
  EXPECT_EQ(Property(socket, kelo::devices::kit::kSocketMode).GetValueULong(), 2u);
  EXPECT_EQ(Text(Property(kelo::devices::kit::ConnectionOf(ecopak), 4)), "TCP/IP");

  CKeloStorage file =
      Parameters(Construct(kValiPak950, kelo::devices::kClsidFile), kelo::devices::kClassFileParameters);
  EXPECT_EQ(Text(Property(file, kelo::devices::kit::kFileMask)), "*.csv");
  // The masks demand certain bits and ignore the rest. With & 3 both low bits must be set, so 7
  // would pass and 1 would fail; 0xF00 asks for bits 8 to 11 and 0x14 for bits 2 and 4.
  EXPECT_EQ(Property(file, kelo::devices::kit::kFileStrategy).GetValueULong() & 3, 3u);
  EXPECT_EQ(Property(file, kelo::devices::kit::kFileProperties).GetValueULong() & 0xF00, 0xF00u);
  EXPECT_EQ(Property(file, kelo::devices::kit::kFileExtras).GetValueULong() & 0x14, 0x14u);
  EXPECT_EQ(Property(file, 15).GetValueULong(), 1u);

  // A file store below a connection of another transport gets nothing.

  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kValiPak950);
  ASSERT_TRUE(model);
  // The same model on the serial line, with a file section put below its connection by hand. The
  // section is created by name only, so its class is set separately.
  CKeloStorage serial = Construct(kValiPak950, kelo::devices::kClsidSerial);
  CKeloStorage foreign = serial.GetStorage(kelo::devices::kClassConnection)
                             .CreateStorage("File-Parameter", sofNone);
  ASSERT_TRUE(foreign.SetClass(kelo::devices::kClassFileParameters));
  CKeloStoreDeviceConnectionParametersFile parameters(foreign);
  // Leaving the section alone still counts as success. Only the missing file mask shows that
  // nothing was written.
  EXPECT_EQ(model->SetFileDefaults(parameters), S_OK);
  EXPECT_FALSE(Property(foreign, kelo::devices::kit::kFileMask).IsValid());
}

TEST_F(HawoModels, UpdatesDescribeOlderSettingsAndKeepTheBatchSource) {
  CKeloStorage device = Construct(kText, kelo::devices::kClsidSerial);
  CKeloStorage settings = Settings(device);
  // Without these two properties the device looks like one stored before the settings were there.
  ASSERT_TRUE(settings.RemoveProperty(hawo::kClosingTime));
  ASSERT_TRUE(settings.RemoveProperty(hawo::kIdleTime));
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  // The update brings both back with a name but no value, so a setting can be valid and still have
  // nothing to read.
  for (ULONG id : {hawo::kClosingTime, hawo::kIdleTime}) {
    CKeloProperty property = Property(settings, id);
    ASSERT_TRUE(property.IsValid()) << id;
    EXPECT_FALSE(std::string(property.GetName()).empty()) << id;
    EXPECT_FALSE(property.HasValue()) << id;
  }

  CKeloStorage valipak = Construct(kValiPak480, kelo::devices::kClsidSerial);
  CKeloProperty source = Property(Section(valipak, Section::Information), hawo::kInfoBatchSource);
  // The choices are listed in the property's format, separated by line breaks.
  EXPECT_EQ(std::string(source.GetFormat().GetString()), "Table\nHeader\n-");
  // Zero is a real choice here. An update that took it for an empty value would overwrite what the
  // user set.
  source.SetValueLong(0, false, true);
  ASSERT_EQ(object_->UpdateStorage(valipak.GetDispatch()), S_OK);
  EXPECT_EQ(Property(Section(valipak, Section::Information), hawo::kInfoBatchSource).GetValueLong(), 0);
  ExpectBadInputRefused(kValiPak480);
}

// A Net sealer run as the devices engine runs it: a python3 peer plays the
// sealer on loopback, the socket transport connects to it, and the generic
// text parser the model names takes its blocks. With two sealings per
// record the first two blocks are one batch, filed as a record file with
// its report, and the third opens the next batch.
TEST_F(HawoModels, ANetSealerRunWithItsParserFilesTheBatch) {
  kelo::parsers::testing::CTestFolder folder("kelo-hawo-net");
  CKeloStorage device = Construct(kNet, kelo::devices::kClsidSocket);
  // Must be set before the run: with 2, blocks 201 and 202 fill the first batch and 203 falls into
  // the next.
  ASSERT_TRUE(Property(Settings(device), hawo::kSealsPerRecord).SetValueULong(2, false, true));
  kelo::http::testing::PeerProcess sealer;
  // The peer is started first because the port written into the socket section below is asked of
  // it.
  ASSERT_TRUE(sealer.Start(KELO_SOURCE_DIR "/devices/hawo/tests/hawo_net_peer.py",
                           {KELO_SOURCE_DIR "/devices/hawo/tests/net_sealings.txt"}));
  CKeloStorage socket =
      device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassSocketParameters);
  // CreateProperty is used here because the fixture's Property creates nothing when the entry is
  // missing.
  socket.CreateProperty(kSocketPeerAddress).SetValueString("127.0.0.1", false, true);
  socket.CreateProperty(kelo::devices::kit::kSocketPort).SetValueString(std::to_string(sealer.Port()).c_str(), false,
                                                                        true);
  // A client that holds its connection: the sealer talks without being asked.
  socket.CreateProperty(kelo::devices::kit::kSocketMode).SetValueULong(kClientHoldingItsConnection, false, true);
  // The run may stop once the count reaches two: the second batch has then begun, so the first is
  // closed and can be filed.
  auto run = kelo::devices::kit::testing::RunWithConnection(CLSID_ComDeviceHawoGeneric, device, folder.Path(),
                                                            [](int asked) { return asked >= 2; });
  // The peer is stopped ahead of the assertions, since a failing one leaves the test at once.
  sealer.Stop();
  // Checked in the order of the run, so the first failure names the stage that broke. The record
  // path is used only once the run is known to have filed.
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(process.GetProperty(kelo::record_format::process_data::kStage.id, sofNoCreate).GetValueULong(), 1u)
      << "180 \xB0" "C and 100 N are within the Net's limits";
  EXPECT_EQ(Text(Property(Section(copy->GetStorage(), Section::Information), kelo::devices::kInfoDeviceId)),
            "HW-0815");
  const std::string report = kelo::devices::hawo::testing::BatchReport(copy->GetStorage());
  // The blanks belong to the match: the numbers stand right-aligned in their column, so 201 is
  // found as a table row and not as digits elsewhere in the report.
  EXPECT_NE(report.find("        201 | 180 \xB0" "C"), std::string::npos) << report;
  EXPECT_NE(report.find("        202 | 180 \xB0" "C"), std::string::npos) << report;
  EXPECT_EQ(report.find("        203 |"), std::string::npos) << "the third block is the next batch's";
}

}  // namespace
