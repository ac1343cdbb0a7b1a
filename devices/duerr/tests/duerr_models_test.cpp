// The Dürr models: golden dumps of the catalogue and of every model's new
// device on each transport, the connection defaults as a table, the sealers'
// own section, and Control handed to the parser.
#include <gtest/gtest.h>

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/contracts/transport_ids.h"
#include "devices/duerr/duerr_models.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::duerr::CComDeviceDuerrGeneric;

namespace {

using kelo::devices::kClsidSocket;
using kelo::devices::kClsidTrace;
using kelo::kGuidText;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::parsers::CLSID_ComParserDuerrHc50;
using kelo::parsers::CLSID_ComParserDuerrHc90;
using kelo::protocols::CLSID_ComProtocolHttpDuerrHc50;
using kelo::protocols::CLSID_ComProtocolPollDuerrHc90;
using kelo::storage::sofNoCreate;
using kelo::transports::CLSID_ComCommunicationSocketSerial;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/duerr/tests/golden/";
// These ids repeat rows of the module's model table and must be kept equal to them by hand. The
// second sealer has none here, as it shares its family with this one.
constexpr const char* kPlus = "{F2070C6D-5BAC-493D-9DFC-E6BCCBEEE0DC}";
constexpr const char* kHc90 = "{1A842B75-59E7-4D11-90A9-9C56A688303F}";
constexpr const char* kHc50 = "{FC893091-D178-4895-A165-A38BF3F33F74}";
constexpr const char* kSealerLink = kGuidText<CLSID_ComCommunicationSocketSerial>.text;

using DuerrModels = ShellModuleFixture<CComDeviceDuerrGeneric>;

// The count is asserted before the dumps are compared, so adding or dropping a model stops here
// first and has to be acknowledged in this number.
TEST_F(DuerrModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::duerr::Models().size(), 4u);
  ExpectGoldenModule(kelo::devices::duerr::Models(), kGolden);
}

// Guards the split between settings that follow the model onto any link and settings that belong
// to the socket. The trace rows name a protocol but no caption, port or mode.
TEST_F(DuerrModels, TheAutoclavesNameTheirProtocolOnEveryLinkAndSetTheSocketOnlyOnTheirSocket) {
  const ConnectionExpectation rows[] = {
      {.model = kHc50, .transport = kClsidSocket, .caption = "TCP/IP",
       .protocol = kGuidText<CLSID_ComProtocolHttpDuerrHc50>.text, .port = "80", .mode = 3},
      {.model = kHc90, .transport = kClsidSocket, .caption = "TCP/IP",
       .protocol = kGuidText<CLSID_ComProtocolPollDuerrHc90>.text, .port = "8080", .mode = 2},
      {.model = kHc50, .transport = kClsidTrace, .protocol = kGuidText<CLSID_ComProtocolHttpDuerrHc50>.text},
      {.model = kHc90, .transport = kClsidTrace, .protocol = kGuidText<CLSID_ComProtocolPollDuerrHc90>.text},
  };
  // Each row gets a newly constructed device, so nothing written for one transport can show up in
  // the next check.
  for (const ConnectionExpectation& row : rows) ExpectConnection(Construct(row.model, row.transport), row);
  // The sealers' link class is the socket library's serial device server
  // class: one connection held open, and no protocol.
  ExpectConnection(Construct(kPlus, kSealerLink),
                   {.model = kPlus, .transport = kSealerLink, .caption = "TCP/IP", .protocol = "", .port = "4001",
                    .mode = 2});
  // Property 4 of the connection storage holds the caption. The check only rules out the socket's
  // caption on a trace link; any other text passes, an empty one too.
  for (const char* model : {kHc50, kHc90})
    EXPECT_NE(TextOf(Construct(model, kClsidTrace).GetStorage(kelo::devices::kClassConnection), 4), "TCP/IP");
}

TEST_F(DuerrModels, SealersAreSealersWithTheirSectionAndAutoclavesAreNot) {
  CKeloStorage sealer = Construct(kPlus);
  // Property 19 carries the family's category: 5 for the sealers here, 2 for the autoclave below.
  EXPECT_EQ(Section(sealer, Section::Information).GetProperty(19, sofNoCreate).GetValueULong(), 5u);
  EXPECT_EQ(Section(sealer, Section::Information).GetProperty(17, sofNoCreate).GetValueULong(), 1u);
  // This storage comes from the sealing_section option, which only the sealer family sets.
  EXPECT_TRUE(sealer.GetStorage("1001.Seal.Misc").IsValid());
  CKeloStorage autoclave = Construct(kHc90);
  EXPECT_EQ(Section(autoclave, Section::Information).GetProperty(19, sofNoCreate).GetValueULong(), 2u);
  EXPECT_FALSE(autoclave.GetStorage("1001.Seal.Misc").IsValid());
  CKeloStorage sensors = Section(autoclave, Section::Sensors);
  // Sensor04 is the autoclave's second sensor row, so its name is numbered 2 although its key ends
  // in 4.
  EXPECT_EQ(sensors.GetStorage("Sensor04").GetProperty(3, sofNoCreate).GetName(), "Capteur 2");
}

// Both autoclaves' protocols and parsers are installed; a protocol class
// that no component installs is refused, by its class.
TEST_F(DuerrModels, ConnectNamesAProtocolThatIsNotInstalled) {
  constexpr const char* kNotInstalled = "{0D7E3B51-6A2C-4F0E-9C11-5B8E2A7F4C93}";
  // The third row pairs a known model and its real parser with an unknown protocol, so the
  // protocol is the one thing that differs from the first row.
  struct Row {
    const char* model;
    const char* protocol;
    const CLSID* parser;
    bool missing;
  } rows[] = {{kHc50, kGuidText<CLSID_ComProtocolHttpDuerrHc50>.text, &CLSID_ComParserDuerrHc50, false},
              {kHc90, kGuidText<CLSID_ComProtocolPollDuerrHc90>.text, &CLSID_ComParserDuerrHc90, false},
              {kHc50, kNotInstalled, &CLSID_ComParserDuerrHc50, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.protocol);
    // A new COM object for each row keeps the state of one connection attempt out of the next.
    CComPtr<CComDeviceDuerrGeneric> object = MakeComObject<CComDeviceDuerrGeneric>();
    CKeloStorage device = Construct(row.model, kClsidSocket);
    // Property 6 of the connection storage is the protocol. It has to be replaced before Create
    // receives the device, because Connect then works from what that device names.
    if (row.missing)
      device.GetStorage(kelo::devices::kClassConnection).CreateProperty(6).SetValueString(row.protocol, false, true);
    // The model's own parser, which writes its section.
    ASSERT_TRUE(kelo::devices::kit::testing::UseParser(device, *row.parser));
    ASSERT_EQ(object->Create(device.GetDispatch()), S_OK);
    // The result is judged only for the missing protocol. Nothing here plays the part of a real
    // autoclave, so for the installed ones the test looks at the message and not at whether the
    // connection came up.
    HRESULT connected = object->Connect();
    std::string message = TextOf(Section(device, Section::Information), kelo::devices::kInfoMessage);
    // Compares two truths: the message must contain the class id exactly when the protocol is
    // missing. For an installed protocol, finding its id in the message fails the test.
    EXPECT_EQ(message.find(row.protocol) != std::string::npos, row.missing) << message;
    if (row.missing) {
      EXPECT_EQ(connected, E_FAIL);
    }
    // Runs for every row that gets this far, after a refused Connect as well.
    object->Disconnect();
  }
}

// The module forwards Control to the parser, but this test calls neither Create nor Connect first,
// so the call must end in E_FAIL.
TEST_F(DuerrModels, ControlWithoutTransportFails) {
  CComVariant out;
  EXPECT_EQ(object_->Control(CComVariant(1L), CComVariant(), &out), E_FAIL);
}

}  // namespace
