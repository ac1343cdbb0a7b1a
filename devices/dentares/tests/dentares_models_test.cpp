// The Dentares autoclaves of the Sirona family: golden dumps of the catalogue
// and of a new device of every model on each link it offers.
#include <gtest/gtest.h>

#include "devices/dentares/dentares_models.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "protocols/testing/sirona_unit_run.h"

using kelo::devices::dentares::CComDeviceDentaresGeneric;

namespace {

const std::string kGolden = KELO_SOURCE_DIR "/devices/dentares/tests/golden/";

using DentaresModels = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceDentaresGeneric>;

TEST_F(DentaresModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::dentares::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::dentares::Models(), kGolden);
}

// Every model creates its device with the Sirona record parser; the first,
// on a serial line against a scripted unit, files its cycle.
TEST_F(DentaresModels, EveryModelRunsWithTheSironaParser) {
  ExpectEveryParserInstalled(kelo::devices::dentares::Models());
  kelo::protocol_testing::ExpectScriptedCycleFiled(
      kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_dentares_generic")].clsid,
      Construct(kelo::devices::dentares::Models()[0].id, kelo::devices::kClsidSerial), "kelo-dentares-run");
}

}  // namespace
