// The HMC autoclaves: golden dumps, the parser of each model, even parity
// only where the HG parser reads, and the sensors each model describes.
#include <gtest/gtest.h>

#include "devices/hmc/hmc_models.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "platform/com/module_resources.h"

using kelo::devices::hmc::CComDeviceHmcGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassSerialParameters;
using kelo::devices::kClsidSerial;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

// KELO_SOURCE_DIR has to expand to a string literal, since the compiler joins it to the literal
// beside it. The closing slash lets a file name be appended directly.
const std::string kGolden = KELO_SOURCE_DIR "/devices/hmc/tests/golden/";
constexpr const char* kHv = "{91E9B00A-38BF-4B1F-AAEE-E2D9EEEBB505}";
constexpr const char* kHg = "{3BBEB402-91A7-42C5-A72E-63776C0962BD}";
constexpr const char* kHvu = "{B6A98AD8-CD71-4D95-A4B4-1CD49D4CF980}";
constexpr ULONG kParity = 7;

using HmcModels = ShellModuleFixture<CComDeviceHmcGeneric>;

// The count is asserted first, so a model added or dropped ends the test here, before the
// comparison with the dumps starts.
TEST_F(HmcModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::hmc::Models().size(), 3u);
  ExpectGoldenModule(kelo::devices::hmc::Models(), kGolden);
}

TEST_F(HmcModels, EveryModelsParserIsInstalled) { ExpectEveryParserInstalled(kelo::devices::hmc::Models()); }

TEST_F(HmcModels, TheHgParserReadsWithEvenParityTheHvWithTheTransportsParity) {
  // Builds a fresh device of the model on a serial transport and walks from its connection to the
  // serial parameters, so no call sees a value left by another model.
  auto parity_of = [&](const char* model) {
    return Construct(model, kClsidSerial).GetStorage(kClassConnection).GetStorage(kClassSerialParameters)
        .GetProperty(kParity, sofNoCreate).GetValueULong();
  };
  // The HV's own parity is not pinned to a number. It only has to differ from 2, the even parity
  // (EVENPARITY on Windows) that both HG-parser models must carry.
  const ULONG transports = parity_of(kHv);
  EXPECT_NE(transports, 2u);
  EXPECT_EQ(parity_of(kHg), 2u);
  EXPECT_EQ(parity_of(kHvu), 2u);
}

TEST_F(HmcModels, EachModelDescribesItsOwnSensors) {
  struct Row {
    const char* model;
    const char* key;
    const char* label;
    const char* type;  // how the type text ends
  } rows[] = {{kHv, "Sensor01", "Capteur 1", "PT100"},
              {kHg, "Sensor01", "Capteur 1", "PT100"},
              {kHg, "Sensor02", "Capteur 2", "PT100"},
              {kHvu, "Sensor02", "Capteur 2", "NTC"},
              {kHg, "Sensor03", "Capteur 3", "pression"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.model) + row.key);
    CKeloStorage sensor = Section(Construct(row.model), Section::Sensors).GetStorage(row.key);
    ASSERT_TRUE(sensor.IsValid());
    EXPECT_EQ(sensor.GetProperty(3, sofNoCreate).GetName(), row.label);
    // Compares only the end of the type text: for an ending of 5 characters such as "PT100", a
    // text of 12 is cut at position 7. The text must be at least as long as the ending, or the
    // unsigned subtraction wraps.
    std::string type = TextOf(sensor, 9);
    EXPECT_EQ(type.substr(type.size() - std::string(row.type).size()), row.type);
  }
  EXPECT_FALSE(Section(Construct(kHv), Section::Sensors).GetStorage("Sensor02").IsValid());
}

// A new device names its sensors in the interface language, and in the
// module's French under French or no language.
TEST_F(HmcModels, ANewDeviceNamesItsSensorsInTheInterfaceLanguage) {
  struct Case {
    LANGID language;
    const char* label;     // Sensor02's
    const char* chamber;   // Sensor01's meaning
    const char* floating;  // Sensor02's meaning
    const char* pressure;  // Sensor03's meaning
  };
  // Expected texts are single-byte, with \xE9 for the e acute. The escape ends there only because
  // the next letter, r, is no hex digit; before a letter from a to f the literal would have to be
  // split.
  const Case cases[] = {
      {0, "Capteur 2", "Temp\xE9rature de chambre", "Capteur flottant - temp\xE9rature", "Pression dans la chambre"},
      {0x040C, "Capteur 2", "Temp\xE9rature de chambre", "Capteur flottant - temp\xE9rature",
       "Pression dans la chambre"},
      {0x0409, "Sensor 2", "Chamber temperature", "Loose sensor - temperature", "Chamber pressure"},
      {0x0407, "Sensor 2", "Kammertemperatur", "Freier Sensor - Temperatur", "Kammerdruck"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is process state and must be set before Construct, which writes the names into
    // the new device.
    kelo::com::SetInterfaceLanguage(c.language);
    CKeloStorage device = Construct(kHg);
    CKeloStorage sensors = Section(device, Section::Sensors);
    // Set back before any text is read, so the expectations compare what construction stored and
    // not a lookup made at reading time. It also keeps the last case's language from reaching
    // later tests.
    kelo::com::SetInterfaceLanguage(0);
    EXPECT_EQ(std::string(sensors.GetStorage("Sensor02").GetProperty(3, sofNoCreate).GetName()), c.label);
    EXPECT_EQ(TextOf(sensors.GetStorage("Sensor01"), 8), c.chamber);
    EXPECT_EQ(TextOf(sensors.GetStorage("Sensor02"), 8), c.floating);
    EXPECT_EQ(TextOf(sensors.GetStorage("Sensor03"), 8), c.pressure);
  }
}

}  // namespace
