// The Aesculap autoclaves: golden dumps, and the serial line at 38400 baud
// with its control lines on while a socket stays as its transport wrote it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/aeskulap/aeskulap_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::aeskulap::CComDeviceAeskulapGeneric;

namespace {

using kelo::devices::kClassSerialParameters;
using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace kit = kelo::devices::kit;

const std::string kGolden = KELO_SOURCE_DIR "/devices/aeskulap/tests/golden/";
constexpr const char* kVacumax = "{EA9DD586-15B7-4C2A-A51D-BDD78F1ADFFC}";
constexpr const char* kSterimax = "{CBFBA39B-2459-4ABA-9FA8-BF0EA8E34120}";

using AeskulapModels = ShellModuleFixture<CComDeviceAeskulapGeneric>;

TEST_F(AeskulapModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::aeskulap::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::aeskulap::Models(), kGolden);
}

// The STERIMAX's parser is installed, the VACUMAX's is not.
TEST_F(AeskulapModels, BothModelsCreateTheirParsers) {
  ExpectEveryParserInstalled(kelo::devices::aeskulap::Models());
}

TEST_F(AeskulapModels, TheSerialLineRunsAt38400BaudWithControlLinesOnAndKeepsItsFlags) {
  for (const char* model : {kVacumax, kSterimax}) {
    SCOPED_TRACE(model);
    ExpectConnection(Construct(model, kClsidSerial), {.model = model, .transport = kClsidSerial, .protocol = "",
                                                      .serial_baud = 9});
    CKeloStorage serial = Parameters(Construct(model, kClsidSerial), kClassSerialParameters);
    CKeloProperty lines = serial.GetProperty(kit::kSerialControlLines, sofNoCreate);
    EXPECT_EQ(lines.GetValueULong(), 2u);
    EXPECT_EQ(lines.GetFlags() & spfReadOnly, spfReadOnly);
    EXPECT_EQ(serial.GetProperty(kit::kSerialBaudRate, sofNoCreate).GetFlags() & spfReadOnly, spfReadOnly);
    ExpectConnection(Construct(model, kClsidSocket), {.model = model, .transport = kClsidSocket, .protocol = ""});
  }
}

}  // namespace
