// The Vavevovizu trophon 2: golden dumps, its socket and trace connections,
// the weight sensor, and Control handed to the parser.
#include <gtest/gtest.h>

#include "platform/contracts/protocol_ids.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/vavevovizu/vavevovizu_models.h"

using kelo::devices::vavevovizu::CComDeviceVavevovizuGeneric;

namespace {

using kelo::devices::kClsidSocket;
using kelo::devices::kClsidTrace;
using kelo::kGuidText;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::protocols::CLSID_ComProtocolHttpVavevovizuTrophon;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/vavevovizu/tests/golden/";
constexpr const char* kTrophon = "{78807E41-42A5-4BAB-91AA-A5BB1FBF28EE}";
constexpr const char* kProtocol = kGuidText<CLSID_ComProtocolHttpVavevovizuTrophon>.text;

using VavevovizuModels = ShellModuleFixture<CComDeviceVavevovizuGeneric>;

TEST_F(VavevovizuModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::vavevovizu::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::vavevovizu::Models(), kGolden);
}

TEST_F(VavevovizuModels, TheSocketGetsItsDefaultsAndEveryLinkTheProtocol) {
  CKeloStorage device = Construct(kTrophon, kClsidSocket);
  ExpectConnection(device, {.model = kTrophon, .transport = kClsidSocket, .caption = "TCP/IP", .protocol = kProtocol,
                            .port = "8443", .mode = 6});
  CKeloStorage socket = device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassSocketParameters);
  EXPECT_EQ(TextOf(socket, 11), "Vavevovizu Issuing CA");
  CKeloStorage trace = Construct(kTrophon, kClsidTrace);
  ExpectConnection(trace, {.model = kTrophon, .transport = kClsidTrace, .protocol = kProtocol});
  EXPECT_NE(TextOf(trace.GetStorage(kelo::devices::kClassConnection), 4), "TCP/IP");
}

TEST_F(VavevovizuModels, TheWeightSensorHasItsOwnTextsAndRange) {
  CKeloStorage weight = Section(Construct(kTrophon), Section::Sensors).GetStorage("Sensor02");
  EXPECT_EQ(TextOf(weight, 9), "Weight");
  EXPECT_EQ(weight.GetProperty(11, sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(weight.GetProperty(11, sofNoCreate).GetFormat(), "mg\ng\nkg\n-");
  EXPECT_EQ(Section(Construct(kTrophon), Section::Information).GetProperty(19, sofNoCreate).GetValueULong(), 3u);
}

TEST_F(VavevovizuModels, ControlWithoutTransportFails) {
  CComVariant out;
  EXPECT_EQ(object_->Control(CComVariant(1L), CComVariant(), &out), E_FAIL);
}

}  // namespace
