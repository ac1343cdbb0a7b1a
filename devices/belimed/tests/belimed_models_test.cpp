// The Belimed models: golden dumps, the hidden ICS rows still opened, the
// ICS washer's sensors, the file defaults added to the transport's, the
// washers' baud rate, the Sauter drive's folder, and every model's parser
// installed.
#include <gtest/gtest.h>

#include "devices/belimed/belimed_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::CDeviceBase;

using kelo::devices::belimed::CComDeviceBelimedGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassFileParameters;
using kelo::devices::kClassSerialParameters;
using kelo::devices::kClsidFile;
using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloStorage;

// Adjacent string literals are joined here, so KELO_SOURCE_DIR must expand to a literal without a
// trailing slash.
const std::string kGolden = KELO_SOURCE_DIR "/devices/belimed/tests/golden/";
constexpr const char* kWd290 = "{FAC564A9-4C23-4DFB-8026-E774FEF13ED9}";
constexpr const char* kWd130 = "{585611CE-5CA5-4208-AE87-015B39208E73}";
constexpr const char* kSauterUsb = "{DCC6182E-742A-41D1-BB7F-5C8B1D781C40}";
constexpr const char* kIcsAutoclave = "{D55A8F99-7B85-49BB-8713-A28C850F4414}";
constexpr const char* kIcsWasher = "{4CD81E5B-D0ED-4988-BA1C-62E5A1E1F23A}";
constexpr const char* kIcsEx = "{958829BF-9C33-4D8B-8119-46B2871676C1}";
constexpr const char* kVapofix = "{06C4E7F0-4A68-493E-8B2E-58A80E371A09}";

using BelimedModels = ShellModuleFixture<CComDeviceBelimedGeneric>;

// Walks from the device to its connection and on to the file parameters. Neither step is checked
// here, so a caller that depends on the result tests IsValid() itself.
CKeloStorage FileOf(const CKeloStorage& device) {
  return device.GetStorage(kClassConnection).GetStorage(kClassFileParameters);
}

TEST_F(BelimedModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  // ASSERT stops the test on a wrong count, before the golden comparison starts. A new model
  // therefore needs this number raised as well as its golden dump.
  ASSERT_EQ(kelo::devices::belimed::Models().size(), 8u);
  ExpectGoldenModule(kelo::devices::belimed::Models(), kGolden);
}

// Each row pairs a model with the type text expected in its information section and the upper end
// of its third sensor's range: 3600 for kIcsEx, 4400 for the other two.
TEST_F(BelimedModels, TheHiddenIcsModelsAreOpenedWithTheirOwnPressureRange) {
  struct Row {
    const char* model;
    const char* type;
    double maximum;
  } rows[] = {{kIcsEx, "ICS 8535-EX", 3600}, {kVapofix, "VAPOFIX", 4400}, {kIcsAutoclave, "ICS 8535 (Autoclave)", 4400}};
  for (const Row& row : rows) {
    CKeloStorage device = Construct(row.model);
    EXPECT_EQ(TextOf(Section(device, Section::Information), 6), row.type);
    // Starting at -1 keeps a read that writes nothing from matching an expected maximum by chance.
    // Only the upper end is compared; the lower one is read because the call returns both.
    double from = -1, to = -1;
    EXPECT_TRUE(Section(device, Section::Sensors).GetStorage("Sensor03").GetProperty(18, sofNoCreate).GetRangeDouble(from, to));
    EXPECT_DOUBLE_EQ(to, row.maximum) << row.model;
  }
}

// The sensor keys and the displayed numbers run separately: Sensor07 is shown as 1 and Sensor08 as
// 2. A change that derives the label from the key would show 7 and 8 and fail here.
TEST_F(BelimedModels, TheIcsWasherNumbersItsTwoSensorsFromOneAndTimesItsA0InSeconds) {
  CKeloStorage sensors = Section(Construct(kIcsWasher), Section::Sensors);
  EXPECT_EQ(sensors.GetStorage("Sensor07").GetProperty(3, sofNoCreate).GetName(), "Capteur 1");
  CKeloStorage a0 = sensors.GetStorage("Sensor08");
  EXPECT_EQ(a0.GetProperty(3, sofNoCreate).GetName(), "Capteur 2");
  EXPECT_EQ(a0.GetProperty(11, sofNoCreate).GetFormat(), "s\n-");
  double from = -1, to = -1;
  EXPECT_TRUE(a0.GetProperty(18, sofNoCreate).GetRangeDouble(from, to));
  EXPECT_DOUBLE_EQ(to, 10000);
}

// The bits are added to what the transport wrote: 2 becomes 7, never 5.
TEST_F(BelimedModels, TheIcsFileDefaultsAddToTheTransports) {
  CKeloStorage device = Construct(kIcsAutoclave, kClsidFile);
  CKeloStorage file = FileOf(device);
  ASSERT_TRUE(file.IsValid());
  // Sets a known starting value, so the result does not depend on what the transport happened to
  // write. With 2 in place, adding the bits of 5 gives 2 | 5 = 7, whereas overwriting would leave
  // 5.
  file.CreateProperty(kelo::devices::kit::kFileProperties).SetValueULong(2, false, true);
  // The defaults are applied again through a newly created model object, which works on the same
  // device storage that the file handle above reads from.
  ASSERT_EQ(object_->CreateModel(kIcsAutoclave)->ApplyConnectionDefaultsToDevice(device), S_OK);
  EXPECT_EQ(file.GetProperty(kelo::devices::kit::kFileProperties, sofNoCreate).GetValueULong(), 7u);
  EXPECT_EQ(TextOf(file, kelo::devices::kit::kFileMask), "K_*.csv");
  // One property holds both name prefixes, separated by a tab.
  EXPECT_EQ(TextOf(file, 12), "K_\tC_");
}

TEST_F(BelimedModels, TheWashersBaudRateIsEditableAndTheWd130StartsAt1200) {
  // Constructs a new device on each call, so no check sees changes made by another.
  auto baud_of = [&](const char* model) {
    return Construct(model, kClsidSerial).GetStorage(kClassConnection).GetStorage(kClassSerialParameters)
        .GetProperty(kelo::devices::kit::kSerialBaudRate, sofNoCreate);
  };
  for (const char* model : {kWd290, kWd130}) EXPECT_EQ(baud_of(model).GetFlags() & spfReadOnly, 0u) << model;
  // The property holds a code and not the rate itself, so the 1200 of the test's name is compared
  // as 3. The next check shows that this value is particular to kWd130 and is not shared by both
  // washers.
  EXPECT_EQ(baud_of(kWd130).GetValueULong(), 3u);
  EXPECT_NE(baud_of(kWd290).GetValueULong(), 3u);
}

// No drive letter: the file transport finds the folder on whichever drive arrives.
TEST_F(BelimedModels, TheSauterDriveIsReadFromItsKeloFolderOnAnyDrive) {
  CKeloStorage file = FileOf(Construct(kSauterUsb, kClsidFile));
  // The escaped literal is a single backslash followed by the folder name, a path from the root
  // with no drive in front.
  EXPECT_EQ(TextOf(file, 6), "\\Kelo");
  EXPECT_EQ(TextOf(file, kelo::devices::kit::kFileMask), "SB*.*");
  EXPECT_EQ(file.GetProperty(4, sofNoCreate).GetValueULong(), 3u);
  GUID clsid{};
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kSauterUsb);
  // Both calls must report false: this model offers neither a serial nor a socket transport, which
  // leaves the file connection constructed above.
  EXPECT_FALSE(model->GetSerialClsid(clsid));
  EXPECT_FALSE(model->GetSocketClsid(clsid));
}

// The ICS, Belimed and Sauter parsers are installed: a device of every model
// is created.
TEST_F(BelimedModels, EveryModelCreatesItsParser) { ExpectEveryParserInstalled(kelo::devices::belimed::Models()); }

}  // namespace
