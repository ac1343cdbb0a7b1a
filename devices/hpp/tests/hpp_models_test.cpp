// The H+P models as stored devices show them: golden dumps of the
// catalogue and of every model's new device, the autoclaves' calibration,
// the F0 value an update adds or keeps, the ovens' read-only record copy
// and protocols, the model id the ovens share, a cycle of the autoclave
// with the sensor module run through its parser, and an IMS cycle run
// through the IMS parser.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/framework/describe.h"
#include "devices/hpp/com_device_hpp_generic.h"
#include "devices/hpp/hpp_strings.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "store/kelo_store_record.h"

using kelo::devices::CDeviceBase;

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::hpp::CComDeviceHplGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::record_format::Section;
using HppFixture = kelo::devices::kit::testing::ModuleFixture<CComDeviceHplGeneric>;
using kelo::devices::CLSID_ComDeviceHplGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

const std::string kGolden = KELO_SOURCE_DIR "/devices/hpp/tests/golden/";

// Ids as a stored device carries them in kPropDeviceModelType; the tests compare against this
// text, so a changed id would show as a failure here before it orphaned stored devices.
constexpr const char* kEc = "{51F3B1CE-3B75-4BB7-8FEE-1D9B26734E29}";
constexpr const char* kEk = "{00742E32-7FFC-410B-A79E-B58236FDA4FF}";
constexpr const char* kEp = "{C077FCBD-1373-4ECD-A05B-B524751BC014}";
constexpr const char* kEpEn = "{D6A640C7-022A-4F58-A500-437AD914D27D}";
constexpr const char* kSensorModule = "{B82B88F0-3953-458E-A643-69A430D82697}";
constexpr const char* kOven = "{6B3FCBB8-5183-40A7-B737-AF81DA9C55D8}";
constexpr const char* kFunctionLineP = "{1012202A-E20B-49BF-8796-CD129E8C0236}";
constexpr const char* kIms = "{F7036423-0456-4921-BC14-E02D6955E188}";
constexpr const char* kFormerEc = "{6B4E4C76-2FF2-46D7-9126-E5E80EF0CD32}";
// Position of the Kelvitron's row in ModelTable(). It shares its id with the Function Line and so
// can't be reached by id; a row inserted ahead of it makes this index point at another model.
constexpr std::size_t kKelvitronRow = 6;

// A file dropped into the folder of a new device of the model, read by the
// parser the model names: the device copy of the record file it became.
struct FiledRun {
  // Owns the opened record, so the file stays open while `device`, a storage taken from its device
  // copy, is being read.
  std::unique_ptr<CKeloStoreRecord> file;
  CKeloStorage device;
};

class HppModels : public HppFixture {
 protected:
  static void RunFile(const char* model, const char* parser, const char* fixture, const CKeloStorage& device,
                      const kelo::parsers::testing::CTestFolder& folder, FiledRun* filed);
  // Looks the property up with sofNoCreate, so that a value the model failed to write shows up in
  // the check instead of being created by it.
  static CKeloProperty SensorProperty(const CKeloStorage& device, const char* key, ULONG id) {
    return Section(device, Section::Sensors).GetStorage(key).GetProperty(id, sofNoCreate);
  }
  static std::string Text(const CKeloProperty& property) { return property.Build().GetString(); }
};

TEST_F(HppModels, CatalogueListsTenModelsWithoutTheBoxAndTheFormerEcId) {
  // An assertion rather than an expectation: with a row added or dropped the test stops here, and
  // the count is reported instead of a long dump difference.
  ASSERT_EQ(kelo::devices::hpp::Models().size(), 12u);
  // CompareWithGolden returns the difference as text and an empty string on a match, which is why
  // the check is on emptiness and prints the text when it fails.
  std::string difference =
      CompareWithGolden(CatalogueDump(kelo::devices::hpp::Models()), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

TEST_F(HppModels, EveryModelIdConstructsItsGoldenDevice) {
  // The devices are built with the serial transport for the whole table, so a change to any
  // default a new device receives shows as a difference from this one dump.
  std::string dump = ConstructDump(kelo::devices::hpp::Models(), kelo::devices::kClsidSerial);
  std::string difference = CompareWithGolden(dump, kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// Calibration belongs to the model and not to the sensor key: Sensor06 has gradient 1.095 and
// offset -1484 on one model and the neutral 1 and 0 on another. Sensor02 differs by only a
// thousandth between two models, 3.183 against 3.184, so those rows must not be merged.
TEST_F(HppModels, AutoclavesCarryTheirControllersCalibration) {
  constexpr ULONG kGradient = 13;
  constexpr ULONG kOffset = 14;
  struct Row {
    const char* model;
    const char* key;
    double gradient;
    double offset;
  } rows[] = {
      {kEp, "Sensor06", 1.095, -1484}, {kEk, "Sensor06", 1, 0},     {kEk, "Sensor02", 3.183, 0},
      {kEpEn, "Sensor02", 3.184, 0},   {kEc, "Sensor05", 3.745, 0}, {kSensorModule, "Sensor11", 1, 0},
  };
  // Each row gets a newly constructed device, and the checks don't stop the loop, so one run
  // reports all wrong rows by model and key.
  for (const Row& row : rows) {
    CKeloStorage device = Construct(row.model, kelo::devices::kClsidSerial);
    EXPECT_DOUBLE_EQ(SensorProperty(device, row.key, kGradient).GetValueDouble(), row.gradient)
        << row.model << " " << row.key;
    EXPECT_DOUBLE_EQ(SensorProperty(device, row.key, kOffset).GetValueDouble(), row.offset)
        << row.model << " " << row.key;
  }
}

// Covers both sides of an update on one device: first a value the user changed must survive, then
// a section that is gone must come back with its defaults.
TEST_F(HppModels, AnUpdateAddsAMissingF0ValueAndKeepsTheUsersOne) {
  constexpr ULONG kHeatResistance = 4096;
  CKeloStorage device = Construct(kEk, kelo::devices::kClsidSerial);
  CKeloStorage value = Section(device, Section::CalculatedValues).GetStorage("CalculatedValue01");
  // 12 differs from the default of 10 checked further down, so an update that simply rewrote the
  // defaults would be caught.
  value.GetProperty(kHeatResistance).SetValueDouble(12, VT_R8, false, true);
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  EXPECT_DOUBLE_EQ(value.GetProperty(kHeatResistance, sofNoCreate).GetValueDouble(), 12);

  // Removing the whole section puts the device in the state of one stored without any calculated
  // value, which the next update has to fill in.
  ASSERT_TRUE(device.RemoveStorage(kelo::record_format::SectionClass(Section::CalculatedValues)));
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  // Fetched again because the earlier handle belongs to the storage that was just removed; the
  // update has created a new one.
  value = Section(device, Section::CalculatedValues).GetStorage("CalculatedValue01");
  struct Parameter {
    ULONG id;
    double value;
  } defaults[] = {{kHeatResistance, 10}, {4097, 121}, {4098, 65}, {4099, 0}, {4100, 0}};
  for (const Parameter& parameter : defaults)
    EXPECT_DOUBLE_EQ(value.GetProperty(parameter.id, sofNoCreate).GetValueDouble(), parameter.value) << parameter.id;
  // Checked apart from the table because this parameter is text, the key of a sensor, while the
  // others are compared as doubles.
  EXPECT_EQ(Text(value.GetProperty(4101, sofNoCreate)), "Sensor01");
}

// A record documents the oven's limits as they were; the device keeps its
// own copy editable, and an update keeps what the user set.
TEST_F(HppModels, OvenLimitsAreReadOnlyInARecordAndKeptByAnUpdate) {
  CKeloStorage device = Construct(kFunctionLineP, kelo::devices::kClsidSerial);
  CKeloStorage band = device.GetStorage(kelo::devices::hpp::kClassLimits)
                          .GetStorage(kelo::devices::hpp::kClassLimitTemperature);
  ASSERT_TRUE(band.IsValid());
  // Stands for the user's edit. The same handle is read after the update, so a 5 there means the
  // update worked on this storage and left the value alone.
  band.GetProperty(4, sofNoCreate).SetValueULong(5, false, true);
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  EXPECT_EQ(band.GetProperty(4, sofNoCreate).GetValueULong(), 5u);
  EXPECT_TRUE(SensorProperty(device, "Sensor03", 7).IsValid());

  // The record's copy is a separate storage, taken after the edit, so that the protection applied
  // to it can be compared with the device it came from.
  CKeloStorage copy = list_.CreateUniqueStorage();
  ASSERT_TRUE(copy.AddCopyOf(device, false));
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kFunctionLineP);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->PrepareRecordDevice(copy), S_OK);
  CKeloStorage copied_band =
      copy.GetStorage(kelo::devices::hpp::kClassLimits).GetStorage(kelo::devices::hpp::kClassLimitTemperature);
  // Both limits are checked in both storages: the flag must be set in the copy and clear in the
  // device. Without the second check, a preparation that also locked the user's own settings would
  // pass.
  for (ULONG id : {4u, 5u}) {
    EXPECT_NE(copied_band.GetProperty(id, sofNoCreate).GetFlags() & spfReadOnly, 0u) << id;
    EXPECT_EQ(band.GetProperty(id, sofNoCreate).GetFlags() & spfReadOnly, 0u) << id;
  }
  EXPECT_NE(copy.GetStorage(kelo::devices::hpp::kClassMiscellaneous).GetProperty(4, sofNoCreate).GetFlags() &
                spfReadOnly,
            0u);
  // Without the sections there is nothing to protect.
  EXPECT_EQ(model->PrepareRecordDevice(list_.CreateUniqueStorage()), S_OK);
}

// The Kelvitron writes its own type and protocol when created, under the
// Function Line's id; stored, it opens as a Function Line and keeps them.
TEST_F(HppModels, AStoredKelvitronOpensAsFunctionLineAndKeepsItsProtocol) {
  // Created straight from the table row, since asking for the shared id gives the Function Line,
  // as the end of this test shows.
  std::unique_ptr<CDeviceBase> kelvitron = kelo::devices::hpp::ModelTable()[kKelvitronRow].create();
  CKeloStorage device = list_.CreateUniqueStorage();
  // Construct works from a model id, so the steps are done by hand here: an empty storage, the
  // device class, then InitStorage with the list of transports to set up.
  device.SetClass(CKeloStoreDevice::GetClassId());
  CStringArray transport;
  transport.Add(kelo::devices::kClsidSerial);
  ASSERT_EQ(kelvitron->InitStorage(device, &transport), S_OK);
  CKeloStorage information = Section(device, Section::Information);
  EXPECT_EQ(Text(device.GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate)), kOven);
  EXPECT_EQ(Text(information.GetProperty(kelo::devices::kInfoType, sofNoCreate)), "Heraeus Kelvitron");
  EXPECT_EQ(information.GetProperty(kelo::devices::kInfoAlarm, sofNoCreate).GetName(), "Alarme");
  CKeloProperty protocol = kelo::devices::kit::ConnectionOf(device).GetProperty(6, sofNoCreate);
  EXPECT_EQ(Text(protocol), kelo::devices::hpp::kProtocolHeraeusKelvitron);

  // From here on the device is known only by the shared id. Its type text and protocol are all
  // that still mark it as a Kelvitron, so both are read again after the update.
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  EXPECT_EQ(Text(kelo::devices::kit::ConnectionOf(device).GetProperty(6, sofNoCreate)),
            kelo::devices::hpp::kProtocolHeraeusKelvitron);
  EXPECT_EQ(Text(information.GetProperty(kelo::devices::kInfoType, sofNoCreate)), "Heraeus Kelvitron");
  std::unique_ptr<CDeviceBase> opened = object_->CreateModel(kOven);
  ASSERT_TRUE(opened);
  // CreateModel returns the general base class, while the model row is reached through CKitDevice;
  // a null result means the model isn't a kit device and ends the test before Model() is called.
  auto* oven = dynamic_cast<kelo::devices::kit::CKitDevice*>(opened.get());
  ASSERT_NE(oven, nullptr);
  EXPECT_EQ(oven->Model().type, static_cast<UINT>(kelo::devices::hpp::IDS_TYPE_FUNCTION_LINE));
}

TEST_F(HppModels, AStoredEcUnderItsFormerIdIsUpdatedToTheCurrentOne) {
  CKeloStorage device = Construct(kFormerEc, kelo::devices::kClsidSerial);
  // The former id was passed in, yet the storage already holds the current one, so the former id
  // isn't written to new devices.
  EXPECT_EQ(Text(device.GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate)), kEc);
  ExpectBadInputRefused(kFormerEc);
}

// Returns void and hands its results back through `filed` because the ASSERT macros need a void
// function. A failed assertion leaves only this function, hence the ASSERT_NO_FATAL_FAILURE around
// the calls; without it a test would go on with an empty FiledRun.
void HppModels::RunFile(const char* model, const char* parser, const char* fixture, const CKeloStorage& device,
                        const kelo::parsers::testing::CTestFolder& folder, FiledRun* filed) {
  // The parser named in the device is compared before the run, so a wrong parser is reported as
  // such and not only as a file that was never filed.
  EXPECT_EQ(Text(device.GetStorage(kelo::devices::kClassParser).GetProperty(3, sofNoCreate)), parser);
  const std::string bytes = kelo::parsers::testing::ReadFixture(std::string(KELO_SOURCE_DIR "/") + fixture);
  ASSERT_FALSE(bytes.empty());
  // The dropped file is called cycle.txt whatever the fixture's own name is, so the fixture name
  // plays no part in the result.
  auto run = kelo::devices::kit::testing::RunWithFile(CLSID_ComDeviceHplGeneric, device, folder.Path(), "cycle.txt",
                                                      bytes);
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_TRUE(run.filed);
  filed->file = std::make_unique<CKeloStoreRecord>(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  ASSERT_TRUE(filed->file->HasNode());
  CManagedObjectPtr<CKeloStoreDevice> copy = filed->file->GetDevice();
  ASSERT_TRUE(copy);
  // The sections are read from the device copy inside the record, not from the device that was
  // passed in, because the parsed values are expected there.
  filed->device = copy->GetStorage();
  EXPECT_EQ(Text(filed->device.GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate)), model);
}

// The H+P autoclave's cycle, dropped into the folder of a device with the
// sensor module, becomes a record file through the device's own parser:
// its stages, its nine sensors and its F0 value over the device's entry.
TEST_F(HppModels, ASensorModuleCycleBecomesARecordFileThroughTheDevicesParser) {
  // Declared before `run` on purpose: locals are destroyed in reverse order, so the record file is
  // closed before the folder object goes.
  kelo::parsers::testing::CTestFolder folder("kelo-hpp-run");
  FiledRun run;
  ASSERT_NO_FATAL_FAILURE(RunFile(kSensorModule, kelo::devices::hpp::kParserHpl,
                                  "parsers/hpp_generic/tests/fixtures/cycle.txt",
                                  Construct(kSensorModule, kelo::devices::kClsidFile), folder, &run));
  const CKeloStorage& record_device = run.device;
  EXPECT_EQ(Section(record_device, Section::ProcessData).GetProperty(7, sofNoCreate).GetValueULong(), 1u)
      << "cooled, then ended: completed";
  EXPECT_EQ(Text(Section(record_device, Section::Information).GetProperty(14, sofNoCreate)), "SM-0042");
  CKeloStorage sensors = Section(record_device, Section::Sensors);
  // A selection of the sensors, whose keys have gaps. The sample stream carries the same name as
  // its sensor's storage, and 16 bytes at four bytes a sample make the four samples.
  for (const char* key : {"Sensor01", "Sensor06", "Sensor10", "Sensor12"}) {
    EXPECT_EQ(sensors.GetStorage(key).GetStream(key).GetSize(), 16u) << key << ": four samples";
  }
  EXPECT_TRUE(Section(record_device, Section::CalculatedValues).GetStorage("CalculatedValue01").IsValid());
}

// The IMS steriliser's lines, dropped into the folder of its device, become
// a record file through the IMS parser its model names: a cycle over
// midnight with its identity and cycle data.
TEST_F(HppModels, AnImsCycleBecomesARecordFileThroughItsParser) {
  kelo::parsers::testing::CTestFolder folder("kelo-hpp-ims-run");
  FiledRun run;
  ASSERT_NO_FATAL_FAILURE(RunFile(kIms, kelo::devices::hpp::kParserThermoIms,
                                  "parsers/thermo_ims/tests/fixtures/ims_midnight.txt",
                                  Construct(kIms, kelo::devices::kClsidFile), folder, &run));
  const CKeloStorage& record_device = run.device;
  EXPECT_EQ(Section(record_device, Section::ProcessData).GetProperty(7, sofNoCreate).GetValueULong(), 1u);
  // The degree sign is the single byte B0, as in Latin-1, because the text is compared as a narrow
  // string; a UTF-8 sign would be two bytes and not match. The comma after it also ends the hex
  // escape.
  EXPECT_EQ(Text(Section(record_device, Section::ProcessData).GetProperty(9, sofNoCreate)),
            "Universal, 134\xB0, 5 min");
  EXPECT_EQ(Text(Section(record_device, Section::Information).GetProperty(10, sofNoCreate)), "65TC-0815");
  // 12 bytes at four bytes a sample; a sample lost where the cycle passes midnight would make the
  // stream shorter.
  EXPECT_EQ(Section(record_device, Section::Sensors).GetStorage("Sensor01").GetStream("Sensor01").GetSize(), 12u)
      << "three samples";
}

}  // namespace
