// The Dental X autoclaves: golden dumps, a model built by its id, the
// Sirona protocol on every link, and the maker's number read-only.
#include <gtest/gtest.h>

#include "platform/contracts/protocol_ids.h"
#include "devices/dental_x/dental_x_models.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "protocols/testing/sirona_unit_run.h"

using kelo::devices::dental_x::CComDeviceDentalXGeneric;

namespace {

using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::devices::kClsidTrace;
using kelo::kGuidText;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::protocols::CLSID_ComProtocolSirona;
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/dental_x/tests/golden/";
constexpr const char* kDominaPlus = "{B9B8E3AF-1D6D-4E71-8586-E758818246DD}";
constexpr const char* kApticaPlus = "{BDF17627-EFB8-4CCA-86A8-30322E20F558}";
constexpr const char* kSirona = kGuidText<CLSID_ComProtocolSirona>.text;

using DentalXModels = ShellModuleFixture<CComDeviceDentalXGeneric>;

TEST_F(DentalXModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::dental_x::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::dental_x::Models(), kGolden);
}

// Every model creates its device with the Sirona record parser; the first,
// on a serial line against a scripted unit, files its cycle.
TEST_F(DentalXModels, EveryModelRunsWithTheSironaParser) {
  ExpectEveryParserInstalled(kelo::devices::dental_x::Models());
  kelo::protocol_testing::ExpectScriptedCycleFiled(
      kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_dental_x_generic")].clsid,
      Construct(kelo::devices::dental_x::Models()[0].id, kelo::devices::kClsidSerial), "kelo-dental_x-run");
}

TEST_F(DentalXModels, TheApticaIsBuiltByItsIdWithItsNameAndType) {
  CKeloStorage information = Section(Construct(kApticaPlus), Section::Information);
  EXPECT_EQ(TextOf(information, 4), "AP - ");
  EXPECT_EQ(TextOf(information, 6), "Aptica Plus B");
}

TEST_F(DentalXModels, SerialAndSocketNameTheSironaProtocol) {
  const ConnectionExpectation rows[] = {
      {.model = kDominaPlus, .transport = kClsidSerial, .protocol = kSirona},
      {.model = kDominaPlus, .transport = kClsidSocket, .protocol = kSirona},
      {.model = kApticaPlus, .transport = kClsidSocket, .protocol = kSirona},
  };
  for (const ConnectionExpectation& row : rows) ExpectConnection(Construct(row.model, row.transport), row);
}

TEST_F(DentalXModels, TheMakersNumberIsReadOnlyInEveryModel) {
  for (const char* model : {kDominaPlus, kApticaPlus}) {
    CKeloProperty number = Section(Construct(model, kClsidTrace), Section::Information).GetProperty(10, sofNoCreate);
    EXPECT_EQ(number.GetFlags() & spfReadOnly, static_cast<ULONG>(spfReadOnly)) << model;
  }
}

}  // namespace
