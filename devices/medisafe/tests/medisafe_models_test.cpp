// The Medisafe Pico: golden dumps, its 2400 baud, the read-only maker's
// number and no display or measurement sections.
#include <gtest/gtest.h>

#include "devices/medisafe/medisafe_models.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::medisafe::CComDeviceMediSafeGeneric;

namespace {

using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/medisafe/tests/golden/";
constexpr const char* kPico = "{1981C49D-9DB4-4994-9170-6AFC0105A9C1}";

using MediSafeModels = ShellModuleFixture<CComDeviceMediSafeGeneric>;

TEST_F(MediSafeModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::medisafe::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::medisafe::Models(), kGolden);
}

TEST_F(MediSafeModels, ThePicoReadsAt2400BaudAndKeepsItsNumberAndNoMeasurements) {
  CKeloStorage device = Construct(kPico, kClsidSerial);
  ExpectConnection(device, {.model = kPico, .transport = kClsidSerial, .protocol = "", .serial_baud = 4});
  ExpectConnection(Construct(kPico, kClsidSocket), {.model = kPico, .transport = kClsidSocket, .protocol = ""});
  EXPECT_NE(Section(device, Section::Information).GetProperty(10, sofNoCreate).GetFlags() & spfReadOnly, 0u);
  for (kelo::record_format::Section section : {Section::Display, Section::Sensors, Section::Lines, Section::Evaluations})
    EXPECT_FALSE(Section(device, section).IsValid());
}

}  // namespace
