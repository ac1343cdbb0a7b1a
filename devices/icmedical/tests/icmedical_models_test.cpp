// The IC Medical washer-disinfectors: golden dumps, the sensors numbered in
// key order across the missing "Sensor03", and the socket both models are
// polled over.
#include <gtest/gtest.h>

#include "platform/contracts/protocol_ids.h"
#include "devices/icmedical/icmedical_models.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::icmedical::CComDeviceIcMedicalGeneric;

namespace {

using kelo::devices::kClsidSocket;
using kelo::devices::kClsidTrace;
using kelo::kGuidText;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::protocols::CLSID_ComProtocolPollHd450;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/icmedical/tests/golden/";
// The ids are written out again instead of being read from Models(), so an accidental change in
// the table can't pass unnoticed.
constexpr const char* kHd450 = "{F116DD4E-FD04-43D0-9644-C6A5FE3B2AA4}";
constexpr const char* kHyg5 = "{C5292314-5B5E-42AA-B6CE-660C34599E11}";
constexpr const char* kPollHd450 = kGuidText<CLSID_ComProtocolPollHd450>.text;

using IcMedicalModels = ShellModuleFixture<CComDeviceIcMedicalGeneric>;

TEST_F(IcMedicalModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  // Checked first so that an added or lost model is reported as a wrong count before the dumps are
  // compared.
  ASSERT_EQ(kelo::devices::icmedical::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::icmedical::Models(), kGolden);
}

TEST_F(IcMedicalModels, EveryModelCreatesItsDeviceWithItsParser) {
  ExpectEveryParserInstalled(kelo::devices::icmedical::Models());
}

// The number in a label is the row's position and not the number in its key. Sensor02 is second in
// both, but with Sensor03 absent Sensor04 is the third row and reads "Capteur 3", and Sensor06 is
// the fifth and reads "Capteur 5".
TEST_F(IcMedicalModels, SensorsAreNumberedInKeyOrderWithoutGaps) {
  struct Row {
    const char* key;
    const char* label;
  } rows[] = {{"Sensor02", "Capteur 2"}, {"Sensor04", "Capteur 3"}, {"Sensor06", "Capteur 5"}};
  for (const char* model : {kHd450, kHyg5}) {
    CKeloStorage sensors = Section(Construct(model), Section::Sensors);
    for (const Row& row : rows) {
      EXPECT_EQ(sensors.GetStorage(row.key).GetProperty(3, sofNoCreate).GetName(), row.label) << model << row.key;
    }
    // The gap must stay a gap: a placeholder storage under this key would look like a sensor
    // without data.
    EXPECT_FALSE(sensors.GetStorage("Sensor03").IsValid());
  }
}

// The first two rows expect the same socket settings for both models. The last builds one of them
// with the trace transport and expects an empty protocol, so the polling protocol must not leak
// into other connections.
TEST_F(IcMedicalModels, BothModelsArePolledOverTheirSocketOnly) {
  const ConnectionExpectation rows[] = {
      {.model = kHd450, .transport = kClsidSocket, .caption = "TCP/IP", .protocol = kPollHd450, .port = "1234",
       .mode = 2},
      {.model = kHyg5, .transport = kClsidSocket, .caption = "TCP/IP", .protocol = kPollHd450, .port = "1234",
       .mode = 2},
      {.model = kHyg5, .transport = kClsidTrace, .protocol = ""},
  };
  for (const ConnectionExpectation& row : rows) ExpectConnection(Construct(row.model, row.transport), row);
}

}  // namespace
