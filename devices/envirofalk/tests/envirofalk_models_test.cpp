// The EnviroFalk unit: golden dumps, its socket polled over the Osmose
// protocol, and the conductivity sensors' unit index.
#include <gtest/gtest.h>

#include "platform/contracts/protocol_ids.h"
#include "devices/envirofalk/envirofalk_models.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::envirofalk::CComDeviceEnviroFalkGeneric;

namespace {

using kelo::devices::kClsidSocket;
using kelo::devices::kClsidTrace;
using kelo::kGuidText;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::protocols::CLSID_ComProtocolPollEnviroFalkOsmose;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

// The folder of this module's own dumps; the Entrhal test has its own.
const std::string kGolden = KELO_SOURCE_DIR "/devices/envirofalk/tests/golden/";
constexpr const char* kOsmose = "{F7CFE77C-191A-4B07-8978-5A6DB78E695B}";
// Taken from the same class id as the model's family, so the test follows the contract and not a
// copied text.
constexpr const char* kOsmosePoll = kGuidText<CLSID_ComProtocolPollEnviroFalkOsmose>.text;

using EnviroFalkModels = ShellModuleFixture<CComDeviceEnviroFalkGeneric>;

// One model is expected; a second row in kModels needs this count raised and its golden files
// added.
TEST_F(EnviroFalkModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::envirofalk::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::envirofalk::Models(), kGolden);
}

TEST_F(EnviroFalkModels, EveryModelsParserIsInstalled) {
  ExpectEveryParserInstalled(kelo::devices::envirofalk::Models());
}

// The socket row checks the whole default link: caption, port "504" as text, and mode 2. The trace
// row names just the protocol, which must be there without a socket too.
TEST_F(EnviroFalkModels, TheSocketIsPolledOverTheOsmoseProtocol) {
  const ConnectionExpectation rows[] = {
      {.model = kOsmose, .transport = kClsidSocket, .caption = "TCP/IP", .protocol = kOsmosePoll, .port = "504",
       .mode = 2},
      {.model = kOsmose, .transport = kClsidTrace, .protocol = kOsmosePoll},
  };
  for (const ConnectionExpectation& row : rows) ExpectConnection(Construct(row.model, row.transport), row);
}

// Property 5 is not the unit column of the sensor table: Sensor01 has kBar, 2, in that column and
// still reads 0 here. The conductivities, Sensor03 and Sensor05, read 1, while the percentage and
// the temperature read 0.
TEST_F(EnviroFalkModels, ConductivitiesTakeTheirKindsIndexAndEverySensorIsWritten) {
  CKeloStorage sensors = Section(Construct(kOsmose), Section::Sensors);
  struct Row {
    const char* key;
    ULONG index;  // sensor property 5
  } rows[] = {{"Sensor01", 0}, {"Sensor03", 1}, {"Sensor05", 1}, {"Sensor06", 0}, {"Sensor07", 0}};
  for (const Row& row : rows) {
    CKeloStorage sensor = sensors.GetStorage(row.key);
    // An assertion inside the loop ends the whole test, so the rows after a missing sensor are not
    // tried.
    ASSERT_TRUE(sensor.IsValid()) << row.key;
    // sofNoCreate leaves the storage as the module wrote it.
    EXPECT_EQ(sensor.GetProperty(5, sofNoCreate).GetValueULong(), row.index) << row.key;
  }
}

}  // namespace
