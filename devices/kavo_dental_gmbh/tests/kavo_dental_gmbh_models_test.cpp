// The KaVo autoclaves of the Sirona family: golden dumps of the catalogue
// and of a new device of every model on each link it offers.
#include <gtest/gtest.h>

#include "devices/kavo_dental_gmbh/kavo_dental_gmbh_models.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "protocols/testing/sirona_unit_run.h"

using kelo::devices::kavo::CComDeviceKavoGeneric;

namespace {

const std::string kGolden = KELO_SOURCE_DIR "/devices/kavo_dental_gmbh/tests/golden/";

using KavoModels = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceKavoGeneric>;

TEST_F(KavoModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::kavo::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::kavo::Models(), kGolden);
}

// Every model creates its device with the Sirona record parser; the first,
// on a serial line against a scripted unit, files its cycle.
TEST_F(KavoModels, EveryModelRunsWithTheSironaParser) {
  ExpectEveryParserInstalled(kelo::devices::kavo::Models());
  kelo::protocol_testing::ExpectScriptedCycleFiled(
      kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_kavo_dental_gmbh_generic")].clsid,
      Construct(kelo::devices::kavo::Models()[0].id, kelo::devices::kClsidSerial), "kelo-kavo-run");
}

}  // namespace
