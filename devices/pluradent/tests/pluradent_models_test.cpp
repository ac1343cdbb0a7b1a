// The Pluradent models: golden dumps, the hidden sealer still opened, its
// sensors in key order, its recording settings, its parser and its links.
#include <gtest/gtest.h>

#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/pluradent/pluradent_models.h"

using kelo::devices::pluradent::CComDevicePluradentGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassSerialParameters;
using kelo::devices::kClassSocketParameters;
using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::parsers::CLSID_ComParserEntrhalSeal;
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/pluradent/tests/golden/";
constexpr const char* kSealer = "{D492B2BE-6D9E-4FAF-83AD-25AA6F04A5A1}";
constexpr const char* kNisea = "{3A1E6EEC-4F66-4B09-847A-56A832FAFEBE}";

using PluradentModels = ShellModuleFixture<CComDevicePluradentGeneric>;

TEST_F(PluradentModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::pluradent::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::pluradent::Models(), kGolden);
}

TEST_F(PluradentModels, TheHiddenSealerIsOpenedWithItsSensorsInKeyOrderAndItsRecordingSettings) {
  CKeloStorage sealer = Construct(kSealer);
  EXPECT_EQ(TextOf(Section(sealer, Section::Information), 6), "PLULINE Entrhal EM 40");
  EXPECT_EQ(Section(sealer, Section::Information).GetProperty(19, sofNoCreate).GetValueULong(), 5u);
  CKeloStorage sensors = Section(sealer, Section::Sensors);
  EXPECT_EQ(sensors.GetStorage("Sensor06").GetProperty(3, sofNoCreate).GetName(), "Capteur 6");
  EXPECT_EQ(sensors.GetStorage("Sensor03").GetProperty(3, sofNoCreate).GetName(), "Capteur 3");
  CKeloStorage recording = sealer.GetStorage("1001.Miscellaneous");
  ASSERT_TRUE(recording.IsValid());
  EXPECT_EQ(recording.GetProperty(4, sofNoCreate).GetValueULong(), 40u);
  EXPECT_EQ(TextOf(recording, 5), "");
  EXPECT_FALSE(Construct(kNisea).GetStorage("1001.Miscellaneous").IsValid());
  EXPECT_EQ(TextOf(sealer.GetStorage("Parser"), 3), kelo::kGuidText<CLSID_ComParserEntrhalSeal>.text)
      << "the Entrhal sealer parser is installed and named";
}

TEST_F(PluradentModels, TheSealerListensOn34128AndTalksAt38400BaudWhichTheUserMayChange) {
  ExpectConnection(Construct(kSealer, kClsidSocket),
                   {.model = kSealer, .transport = kClsidSocket, .caption = "TCP/IP", .port = "34128", .mode = 2});
  CKeloStorage socket = Construct(kSealer, kClsidSocket).GetStorage(kClassConnection).GetStorage(kClassSocketParameters);
  EXPECT_EQ(TextOf(socket, 10), "000000065B515549545D");
  CKeloProperty baud = Construct(kSealer, kClsidSerial).GetStorage(kClassConnection).GetStorage(kClassSerialParameters)
                           .GetProperty(kelo::devices::kit::kSerialBaudRate, sofNoCreate);
  EXPECT_EQ(baud.GetValueULong(), 9u);
  EXPECT_EQ(baud.GetFlags() & spfReadOnly, 0u);
}

}  // namespace
