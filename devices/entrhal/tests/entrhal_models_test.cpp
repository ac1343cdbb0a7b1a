// The Entrhal sealers: golden dumps, the tables numbered in key order, the
// baud rates the user may change, the EM 40's socket, the EM 20 N's
// protocol, and which sealing sections each family has.
#include <gtest/gtest.h>

#include "platform/contracts/protocol_ids.h"
#include "devices/entrhal/entrhal_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::entrhal::CComDeviceEntrhalGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassSerialParameters;
using kelo::devices::kClassSocketParameters;
using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::kGuidText;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::protocols::CLSID_ComProtocolPollJumoDira;
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

// KELO_SOURCE_DIR must expand to a string literal, as it is joined to the path by adjacency.
const std::string kGolden = KELO_SOURCE_DIR "/devices/entrhal/tests/golden/";
constexpr const char* kUniversel = "{9203E4C6-6EBD-4785-BF8E-2853BF40A4FF}";
// The one sealer here with a socket port of its own, 34128.
constexpr const char* kEm40 = "{A5BB20EE-4E57-4D8E-9151-C1CD64C2ECB7}";
constexpr const char* kType1 = "{804E8B44-2E6E-44F9-BCDA-F6849CF26DF7}";
// The model that the Dira run test calls kDira; its id must stay the same in both tests.
constexpr const char* kEm20 = "{B0543343-69EA-4256-8CF4-5203C1004796}";
// The class id in braced text form, the form in which the expectations compare a protocol.
constexpr const char* kJumoDira = kGuidText<CLSID_ComProtocolPollJumoDira>.text;

using EntrhalModels = ShellModuleFixture<CComDeviceEntrhalGeneric>;

// The count is asserted first, so a model added or dropped ends the test before the golden files
// are compared.
TEST_F(EntrhalModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::entrhal::Models().size(), 4u);
  ExpectGoldenModule(kelo::devices::entrhal::Models(), kGolden);
}

// A sensor's label follows its place among the sensors the model has, not the digits of its key.
// Type 1 has no Sensor02, so its Sensor03 comes second and reads "Capteur 2", and its Sensor05
// reads "Capteur 4"; on the EM 40, Sensor03 stays "Capteur 3".
TEST_F(EntrhalModels, SensorsAreNumberedInKeyOrderWithoutGaps) {
  struct Row {
    const char* model;
    const char* key;
    const char* label;
  } rows[] = {{kEm40, "Sensor06", "Capteur 6"}, {kEm40, "Sensor03", "Capteur 3"}, {kType1, "Sensor03", "Capteur 2"},
              {kType1, "Sensor05", "Capteur 4"}, {kEm20, "Sensor03", "Capteur 3"}};
  for (const Row& row : rows) {
    CKeloStorage sensors = Section(Construct(row.model), Section::Sensors);
    // Property 3 carries the label as its name. sofNoCreate keeps the lookup from adding the
    // property it is meant to find.
    EXPECT_EQ(sensors.GetStorage(row.key).GetProperty(3, sofNoCreate).GetName(), row.label) << row.model << row.key;
  }
  // Confirms the gap that the two Type 1 rows above depend on: without it, "Capteur 2" for
  // Sensor03 would be wrong.
  EXPECT_FALSE(Section(Construct(kType1), Section::Sensors).GetStorage("Sensor02").IsValid());
}

// The expected numbers are codes, not rates: 8 is 19200 baud, as kBaud19200 has it in the Euronda
// module.
TEST_F(EntrhalModels, EachModelStartsAtItsBaudRateWhichTheUserMayChange) {
  struct Row {
    const char* model;
    ULONG baud;
  } rows[] = {{kUniversel, 8}, {kEm40, 9}, {kType1, 9}, {kEm20, 6}};
  for (const Row& row : rows) {
    CKeloProperty baud = Construct(row.model, kClsidSerial).GetStorage(kClassConnection).GetStorage(kClassSerialParameters)
                             .GetProperty(kelo::devices::kit::kSerialBaudRate, sofNoCreate);
    EXPECT_EQ(baud.GetValueULong(), row.baud) << row.model;
    // The start value is only a default, so the read-only flag must be clear as well.
    EXPECT_EQ(baud.GetFlags() & spfReadOnly, 0u) << row.model;
  }
}

// The EM 20 N is built over both transports, since its poll protocol has to be there whichever
// line it uses; the Universel row checks that a serial sealer gets no protocol.
TEST_F(EntrhalModels, OnlyTheEm40SetsItsSocketAndOnlyTheEm20PollsOverJumoDira) {
  const ConnectionExpectation rows[] = {
      {.model = kEm40, .transport = kClsidSocket, .caption = "TCP/IP", .protocol = "", .port = "34128", .mode = 2},
      {.model = kEm20, .transport = kClsidSocket, .protocol = kJumoDira},
      {.model = kEm20, .transport = kClsidSerial, .protocol = kJumoDira},
      {.model = kUniversel, .transport = kClsidSerial, .protocol = ""},
  };
  for (const ConnectionExpectation& row : rows) ExpectConnection(Construct(row.model, row.transport), row);
  // Builds a fresh device on each call, so one model's settings can't show up in another's.
  auto socket_of = [&](const char* model) {
    return Construct(model, kClsidSocket).GetStorage(kClassConnection).GetStorage(kClassSocketParameters);
  };
  // Compared as text, so leading zeros and the case of the digits count.
  EXPECT_EQ(TextOf(socket_of(kEm40), 10), "000000065B515549545D");
  // Property 5 is the socket's port. The EM 40's own port must not leak into a model that shares
  // the module but sets none.
  EXPECT_NE(TextOf(socket_of(kUniversel), 5), "34128");
}

// The two groups exclude each other: a row has either the recording settings in 1001.Miscellaneous
// or the sealing sections 1001.Seal.Misc and 1000.Seal.Limits, which come together.
TEST_F(EntrhalModels, TheSealFamilyKeepsItsRecordingSettingsAndTheDiraItsSealingSections) {
  struct Row {
    const char* model;
    bool recording;
    bool sealing;
  } rows[] = {{kUniversel, true, false}, {kEm40, true, false}, {kEm20, false, true}};
  for (const Row& row : rows) {
    // Names the model in each failure below, as the expectations carry no message of their own.
    SCOPED_TRACE(row.model);
    CKeloStorage device = Construct(row.model);
    EXPECT_EQ(device.GetStorage("1001.Miscellaneous").IsValid(), row.recording);
    EXPECT_EQ(device.GetStorage("1001.Seal.Misc").IsValid(), row.sealing);
    CKeloStorage limits = device.GetStorage("1000.Seal.Limits");
    EXPECT_EQ(limits.IsValid(), row.sealing);
    // The limit is looked up just where its section must exist.
    if (row.sealing) {
      EXPECT_TRUE(limits.GetStorage("LimitTemperature").IsValid());
    }
  }
}

}  // namespace
