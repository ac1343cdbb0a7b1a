// The H+P models: golden dumps, the VARIOKLAV's evaluation, the EinsLaz
// unit's unlabelled values and missing parser, the Hero's OPC UA socket, its
// set-point lines, its OPC UA parser and the update of older Hero storages.
#include <gtest/gtest.h>

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/hnp/hnp_models.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "record_format/section_table.h"

using kelo::devices::hnp::CComDeviceHnPGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassProtocolParameters;
using kelo::devices::kClassSocketParameters;
using kelo::devices::kClsidSocket;
using kelo::kGuidText;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::parsers::CLSID_ComParserHpMedOpc;
using kelo::parsers::CLSID_ComParserReverseOsmosis;
using kelo::protocols::CLSID_ComProtocolOpcUa;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/hnp/tests/golden/";
// These ids must equal the ones in the module's kModels rows, since Construct picks the model by
// this text.
constexpr const char* kVario = "{CEFFEA16-F423-4AC0-90A5-3D06039F9251}";
constexpr const char* kEinsLaz = "{6379C3B0-23C0-422A-A267-77829C8753E2}";
constexpr const char* kHero = "{8398A4CC-D223-438B-B9CA-152C11E9A3A8}";
constexpr const char* kOpcUa = kGuidText<CLSID_ComProtocolOpcUa>.text;

using HnPModels = ShellModuleFixture<CComDeviceHnPGeneric>;

// The size check stops the test before the dumps are compared if a model was added or dropped.
TEST_F(HnPModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::hnp::Models().size(), 3u);
  ExpectGoldenModule(kelo::devices::hnp::Models(), kGolden);
}

// Follows the kSteam row into the storage: type_index 1 is expected in property 4096 and the
// source key in 4097. Sensor03 is the VARIOKLAV's only pressure sensor.
TEST_F(HnPModels, TheVarioklavEvaluatesItsChamberPressureAsIapwsSteam) {
  CKeloStorage evaluation = Section(Construct(kVario), Section::Evaluations).GetStorage("Evaluation01");
  ASSERT_TRUE(evaluation.IsValid());
  EXPECT_EQ(evaluation.GetProperty(4096, sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(TextOf(evaluation, 4097), "Sensor03");
}

TEST_F(HnPModels, TheEinsLazUnitHasNoParserAndSaysWhichClassIsMissing) {
  CKeloStorage device = Construct(kEinsLaz, kClsidSocket);
  // Taken before the failing start and read again after it, so the handle must show what Create
  // and Connect write into the device later.
  CKeloStorage information = Section(device, Section::Information);
  EXPECT_EQ(TextOf(information, 15), "2");
  EXPECT_EQ(TextOf(information, 17), "1");
  EXPECT_EQ(information.GetProperty(17, sofNoCreate).GetName(), "");
  // Building the storage works without the parser; the start is what fails. Connect has to fail
  // too after a failed Create, and the message must carry the class id so that the missing parser
  // can be identified.
  EXPECT_EQ(object_->Create(device.GetDispatch()), E_FAIL);
  EXPECT_EQ(object_->Connect(), E_FAIL);
  EXPECT_NE(TextOf(information, kelo::devices::kInfoMessage).find(kGuidText<CLSID_ComParserReverseOsmosis>.text),
            std::string::npos);
}

TEST_F(HnPModels, TheHeroTalksOpcUaOnItsSocketAndAnOlderStorageGetsItsLinesAndFlag) {
  CKeloStorage device = Construct(kHero, kClsidSocket);
  // The expected port and mode are the ones kHeroShell sets for its socket.
  ExpectConnection(device, {.model = kHero, .transport = kClsidSocket, .caption = "TCP/IP", .protocol = kOpcUa,
                            .port = "4840", .mode = 2});
  CKeloStorage connection = device.GetStorage(kClassConnection);
  CKeloStorage socket = connection.GetStorage(kClassSocketParameters);
  // Only bit 0x10 is tested, so other flags in the same property may change without breaking this.
  EXPECT_NE(socket.GetProperty(8, sofNoCreate).GetValueULong() & 0x10, 0u);
  for (ULONG id : {3, 8, 9})
    EXPECT_TRUE(connection.GetStorage(kClassProtocolParameters).GetProperty(id, sofNoCreate).IsValid()) << id;
  CKeloStorage lines = Section(device, Section::Lines);
  const double set_points[] = {121, 124, 134, 137};
  // The index gives both the key and the expected value: 0 reads Line01 and 121, 3 reads Line04
  // and 137. The single zero in the key is enough for up to nine lines.
  for (int i = 0; i < 4; ++i) {
    CKeloStorage line = lines.GetStorage(("Line0" + std::to_string(i + 1)).c_str());
    EXPECT_DOUBLE_EQ(line.GetProperty(12, sofNoCreate).GetValueDouble(), set_points[i]) << i;
    EXPECT_FALSE(line.GetProperty(9, sofNoCreate).GetValueBool()) << i;
  }
  // A storage of older days: no lines, no flag bit.
  device.RemoveStorage(kelo::record_format::SectionName(Section::Lines));
  // Clearing the whole property means that the bit found after the update can only have been put
  // there by UpdateStorage.
  socket.GetProperty(8, sofNoCreate).SetValueULong(0, false, true);
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  // Line04 is the last of the four rows, so finding it shows that the update did not stop after
  // the first lines.
  EXPECT_TRUE(Section(device, Section::Lines).GetStorage("Line04").IsValid());
  EXPECT_EQ(socket.GetProperty(8, sofNoCreate).GetValueULong() & 0x10, 0x10u);
  // Lines a user changed stay as they are.
  Section(device, Section::Lines).GetStorage("Line01").GetProperty(12, sofNoCreate).SetValueDouble(120, VT_R8, false, true);
  // The first update had to restore a removed section; this one meets an existing line and must
  // leave it alone. A value of 121 here would mean the user's 120 had been overwritten.
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  EXPECT_DOUBLE_EQ(Section(device, Section::Lines).GetStorage("Line01").GetProperty(12, sofNoCreate).GetValueDouble(), 120);
}

TEST_F(HnPModels, AHero65IsCreatedWithItsOpcUaParser) {
  CKeloStorage device = Construct(kHero, kClsidSocket);
  // The counterpart of the EinsLaz case: with its parser installed, the same call succeeds.
  ASSERT_EQ(object_->Create(device.GetDispatch()), S_OK);
  // The parser section names the class the module created (property 3).
  EXPECT_EQ(TextOf(device.GetStorage(kelo::devices::kClassParser), 3), kGuidText<CLSID_ComParserHpMedOpc>.text);
}

}  // namespace
