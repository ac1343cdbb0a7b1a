// The NewMed Kronos: golden dumps, and the serial line with its control
// lines on while a socket stays as its transport wrote it.
#include <gtest/gtest.h>

#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/newmed/newmed_models.h"

using kelo::devices::newmed::CComDeviceNewMedGeneric;

namespace {

using kelo::devices::kClassSerialParameters;
using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

namespace kit = kelo::devices::kit;

const std::string kGolden = KELO_SOURCE_DIR "/devices/newmed/tests/golden/";
constexpr const char* kKronos = "{886852E0-A9A7-4717-9E55-B446CEC3D2B7}";

using NewMedModels = ShellModuleFixture<CComDeviceNewMedGeneric>;

TEST_F(NewMedModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::newmed::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::newmed::Models(), kGolden);
}

TEST_F(NewMedModels, EveryModelCreatesItsDeviceWithItsParser) {
  ExpectEveryParserInstalled(kelo::devices::newmed::Models());
}

TEST_F(NewMedModels, TheSerialLineHasItsControlLinesOn) {
  CKeloStorage serial = Parameters(Construct(kKronos, kClsidSerial), kClassSerialParameters);
  EXPECT_EQ(serial.GetProperty(kit::kSerialControlLines, sofNoCreate).GetValueULong(), 2u);
  ExpectConnection(Construct(kKronos, kClsidSocket), {.model = kKronos, .transport = kClsidSocket, .protocol = ""});
}

}  // namespace
