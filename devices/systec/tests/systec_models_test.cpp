// The Systec models: golden dumps, the hidden plain OPC row, the series
// texts of the OPC models, the Cat and Pcs baud rates, the OPC UA socket
// defaults, the OPC models' parser and the fixed labels of the V/D series.
#include <gtest/gtest.h>

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/systec/systec_models.h"

using kelo::devices::systec::CComDeviceSystecGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassProtocolParameters;
using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::devices::kClsidTrace;
using kelo::kGuidText;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::parsers::CLSID_ComParserSystecOpc;
using kelo::protocols::CLSID_ComProtocolOpcUa;
using kelo::storage::sofNoCreate;
using kelo::storage::spfSecure;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/systec/tests/golden/";
// These ids repeat those of kModels in systec_models.cpp and have to agree with them to the
// letter. The Hx model has no constant here; it is covered by the golden dumps.
constexpr const char* kVd = "{92D666BF-BCB1-48B1-BBAA-94290E414EE7}";
constexpr const char* kDx = "{3DE6EC9D-2760-45D2-BD05-31F6D917166B}";
constexpr const char* kPcs = "{7FC13ADA-25F6-4FF6-AB11-04219FFBF07E}";
constexpr const char* kOpcPlain = "{66C552B0-997B-44E3-BECC-9F0A8EA966B9}";
constexpr const char* kOpcDs = "{00C0D7A3-E1E2-4029-9C5E-4BEEE97DD405}";
constexpr const char* kOpcHs = "{EB48FDD4-0075-430A-A0B8-85BF04B71F0B}";
constexpr const char* kOpcVs = "{6C7AB17C-570E-4710-A114-50E33658656C}";
// Taken from the same class id as in the model table, so the two cannot drift apart.
constexpr const char* kOpcUa = kGuidText<CLSID_ComProtocolOpcUa>.text;

using SystecModels = ShellModuleFixture<CComDeviceSystecGeneric>;

// Reads a property of the device's information section as text, so numbers are compared as text
// too, such as the "4" below.
std::string Info(const CKeloStorage& device, ULONG id) { return TextOf(device.GetStorage(kelo::record_format::SectionClass(Section::Information)), id); }

TEST_F(SystecModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  // The hidden plain OPC model counts among the eight: hiding a row does not take it out of
  // Models().
  ASSERT_EQ(kelo::devices::systec::Models().size(), 8u);
  ExpectGoldenModule(kelo::devices::systec::Models(), kGolden);
}

TEST_F(SystecModels, EachSeriesShowsItsOwnTextAndThePlainOpcModelIsOpenedThoughNotOffered) {
  // Property 6 is the model's type text. The H and V ids are both checked, since swapping their
  // two text ids would still compile.
  EXPECT_EQ(Info(Construct(kOpcHs), 6), "H-Series (OPC UA)");
  EXPECT_EQ(Info(Construct(kOpcVs), 6), "V-Series (OPC UA)");
  EXPECT_EQ(Info(Construct(kOpcPlain), 6), "OPC");
  // Property 15 is the variant from the model's row, which is 4 for the Dx.
  EXPECT_EQ(Info(Construct(kDx), 15), "4");
}

TEST_F(SystecModels, ConnectionDefaultsByFamilyAndLink) {
  // An empty protocol means that none is expected. The last row puts an OPC model on the trace
  // transport, where the OPC UA defaults must stay away because they belong to socket connections.
  const ConnectionExpectation rows[] = {
      {.model = kVd, .transport = kClsidSerial, .protocol = "", .serial_baud = 11},
      {.model = kDx, .transport = kClsidSerial, .protocol = "", .serial_baud = 11},
      {.model = kPcs, .transport = kClsidSerial, .protocol = "", .serial_baud = 8},
      {.model = kVd, .transport = kClsidSocket, .protocol = ""},
      {.model = kOpcDs, .transport = kClsidSocket, .caption = "TCP/IP", .protocol = kOpcUa, .port = "4840", .mode = 2},
      {.model = kOpcDs, .transport = kClsidTrace, .protocol = ""},
  };
  // Each row gets a newly constructed device, so no setting carries over from one transport to the
  // next.
  for (const ConnectionExpectation& row : rows) ExpectConnection(Construct(row.model, row.transport), row);
  CKeloStorage parameters = Construct(kOpcDs, kClsidSocket).GetStorage(kClassConnection).GetStorage(kClassProtocolParameters);
  for (ULONG id : {3, 8, 9}) EXPECT_TRUE(parameters.GetProperty(id, sofNoCreate).IsValid()) << id;
  // Property 9 is the password. It has to carry the secure flag from the moment the device is
  // created, before anyone has entered a value.
  EXPECT_NE(parameters.GetProperty(9, sofNoCreate).GetFlags() & spfSecure, 0u);
  // Without the socket the whole section is absent, not merely empty.
  EXPECT_FALSE(Construct(kOpcDs, kClsidTrace).GetStorage(kClassConnection).GetStorage(kClassProtocolParameters).IsValid());
}

// The label comes from the second column of the V/D rows, neither from the key nor from the
// position: Sensor08 stands fourth in the table, has 30705 there and shows "Capteur 5".
TEST_F(SystecModels, TheVdSeriesLabelsItsSensorsByItsOwnAssignmentNotByKey) {
  CKeloStorage sensors = Section(Construct(kVd), Section::Sensors);
  struct Row {
    const char* key;
    const char* label;
    bool shown;
  } rows[] = {{"Sensor04", "Capteur 1", true}, {"Sensor08", "Capteur 5", false}, {"Sensor07", "Capteur 4", false},
              {"Sensor11", "Capteur 8", false}, {"Sensor09", "Capteur 6", true}, {"Sensor10", "Capteur 7", false}};
  for (const Row& row : rows) {
    CKeloStorage sensor = sensors.GetStorage(row.key);
    EXPECT_EQ(sensor.GetProperty(3, sofNoCreate).GetName(), row.label) << row.key;
    // Property 17 is the shown flag; the hidden sensors are still present in the storage with
    // their labels.
    EXPECT_EQ(sensor.GetProperty(17, sofNoCreate).GetValueBool(), row.shown) << row.key;
  }
}

TEST_F(SystecModels, AnOpcAutoclaveIsCreatedWithItsOpcUaParser) {
  CKeloStorage device = Construct(kOpcDs, kClsidSocket);
  // Create has to succeed before the parser section is read. The expected class follows from the
  // model's row, which leads to kOpc and from there to kParserOpc.
  ASSERT_EQ(object_->Create(device.GetDispatch()), S_OK);
  // The parser section names the class the module created (property 3).
  EXPECT_EQ(TextOf(device.GetStorage(kelo::devices::kClassParser), 3), kGuidText<CLSID_ComParserSystecOpc>.text);
}

}  // namespace
