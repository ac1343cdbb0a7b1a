// The MTD washer: golden dumps and its serial baud rate.
#include <gtest/gtest.h>

#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/mtd/mtd_models.h"

using kelo::devices::mtd::CComDeviceMtdGeneric;

namespace {

using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using namespace kelo::devices::shell::testing;  // NOLINT

const std::string kGolden = KELO_SOURCE_DIR "/devices/mtd/tests/golden/";
constexpr const char* kStoma = "{2592C933-3667-40C7-BD89-8208645112D2}";

using MtdModels = ShellModuleFixture<CComDeviceMtdGeneric>;

TEST_F(MtdModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::mtd::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::mtd::Models(), kGolden);
}

TEST_F(MtdModels, EveryModelCreatesItsDeviceWithItsParser) {
  ExpectEveryParserInstalled(kelo::devices::mtd::Models());
}

TEST_F(MtdModels, TheStomaTalksAt38400BaudOnASerialLine) {
  const ConnectionExpectation rows[] = {{.model = kStoma, .transport = kClsidSerial, .protocol = "", .serial_baud = 9},
                                        {.model = kStoma, .transport = kClsidSocket, .protocol = ""}};
  for (const ConnectionExpectation& row : rows) ExpectConnection(Construct(row.model, row.transport), row);
}

}  // namespace
