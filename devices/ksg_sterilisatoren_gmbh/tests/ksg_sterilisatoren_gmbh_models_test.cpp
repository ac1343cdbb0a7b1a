// The KSG autoclaves: golden dumps, the crosswise name and type texts, the
// expression model without sensors and display and with its control lines
// on, and the maker's number read-only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/contracts/protocol_ids.h"
#include "devices/ksg_sterilisatoren_gmbh/ksg_sterilisatoren_gmbh_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "protocols/testing/sirona_unit_run.h"

using kelo::devices::ksg::CComDeviceKsgGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassSerialParameters;
using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::kGuidText;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::protocols::CLSID_ComProtocolSirona;
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/ksg_sterilisatoren_gmbh/tests/golden/";
constexpr const char* kKsg125 = "{54B8133A-C5B7-4D89-8113-009EAD7A0A64}";
constexpr const char* kKsg116 = "{702A4842-FB09-4D9D-9C1A-1363F5FA1E59}";
// The protocol id as text, the form in which ExpectConnection takes it.
constexpr const char* kSirona = kGuidText<CLSID_ComProtocolSirona>.text;

using KsgModels = ShellModuleFixture<CComDeviceKsgGeneric>;

TEST_F(KsgModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  // With two models confirmed here, the next test's single expression model leaves exactly one for
  // the Sirona list.
  ASSERT_EQ(kelo::devices::ksg::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::ksg::Models(), kGolden);
}

// Each model creates its device with its parser; the Sirona family's model,
// on a serial line against a scripted unit, files its cycle.
TEST_F(KsgModels, EveryModelCreatesItsDeviceWithItsParser) {
  // The models are split by id so that each parser is checked by its own call.
  std::vector<kelo::devices::kit::ModelSpec> expression;
  std::vector<kelo::devices::kit::ModelSpec> sirona;
  // The std::string makes this compare characters; two const char pointers would compare
  // addresses. The id starting 702A goes to expression, the one starting 54B8 to sirona.
  for (const kelo::devices::kit::ModelSpec& model : kelo::devices::ksg::Models()) {
    (std::string(model.id) == kKsg116 ? expression : sirona).push_back(model);
  }
  ASSERT_EQ(expression.size(), 1u);
  ExpectEveryParserInstalled(expression);
  ExpectEveryParserInstalled(sirona);
  // Only the KSG 125 runs a cycle, since the scripted unit speaks the Sirona protocol and the KSG
  // 116 has none.
  kelo::protocol_testing::ExpectScriptedCycleFiled(
      kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_ksg_sterilisatoren_gmbh_generic")].clsid,
      Construct(kKsg125, kelo::devices::kClsidSerial), "kelo-ksg-run");
}

TEST_F(KsgModels, EachModelHasItsOwnTypeSectionsAndConnectionDefaults) {
  // The measures field covers two sections, Sensors and Display, which a model has together or not
  // at all. An empty protocol means that the connection names none.
  struct Row {
    const char* model;
    const char* type;
    bool measures;
    const char* protocol;
    ULONG control_lines;  // of a new serial connection
  } rows[] = {{kKsg125, "KSG 125", true, kSirona, 0}, {kKsg116, "KSG 116", false, "", 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    CKeloStorage device = Construct(row.model, kClsidSerial);
    CKeloStorage information = Section(device, Section::Information);
    // Both models expect the same prefix because texts 2010 and 2020 are equal. The crosswise
    // pairing therefore shows only in the type: the row with prefix 2010 takes type 2021, "KSG
    // 125".
    EXPECT_EQ(TextOf(information, 4), "KSG - ");
    EXPECT_EQ(TextOf(information, 6), row.type);
    // The flag is tested by mask, so others may be set beside it.
    EXPECT_EQ(information.GetProperty(10, sofNoCreate).GetFlags() & spfReadOnly, static_cast<ULONG>(spfReadOnly));
    EXPECT_EQ(Section(device, Section::Sensors).IsValid(), row.measures);
    EXPECT_EQ(Section(device, Section::Display).IsValid(), row.measures);
    ExpectConnection(device, {.model = row.model, .transport = kClsidSerial, .protocol = row.protocol});
    CKeloStorage serial = device.GetStorage(kClassConnection).GetStorage(kClassSerialParameters);
    // A 0 in the row means that the value is not checked, not that 0 is expected. Only the KSG 116
    // replaces this default, with 2.
    if (row.control_lines != 0) {
      EXPECT_EQ(serial.GetProperty(kelo::devices::kit::kSerialControlLines, sofNoCreate).GetValueULong(),
                row.control_lines);
    }
  }
  // Over a socket the KSG 116 must still name no protocol; its control lines apply to the serial
  // link only.
  ExpectConnection(Construct(kKsg116, kClsidSocket), {.model = kKsg116, .transport = kClsidSocket, .protocol = ""});
}

}  // namespace
