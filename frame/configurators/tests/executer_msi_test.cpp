// The installation-package executer over a deposit source of its own, the
// build's engines on a profile of the test's own: the first pending package
// is checked against the product data; an accepted one is taken into the
// Transfer folder and recorded, so the next run finds nothing; a refused
// one stays where it was and stays pending. Nothing is ever run.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_executer_msi.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_sources.h"
#include "frame/configurators/tests/log_channel.h"
#include "frame/configurators/tests/product_data_fixture.h"

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;
using test::Lines;

struct ExecuteCase {
  const char* name;
  bool sources;         // whether the executer gets a list
  bool deposited;       // whether a deposit holds the package
  bool sha256_matches;  // else only the MD5 digest does
  LONG result;
  bool taken;    // the package is in the Transfer folder and recorded
  bool checked;  // the log shows a check
};

void PrintTo(const ExecuteCase& c, std::ostream* out) { *out << c.name; }

class ExecuterMsi : public ::testing::TestWithParam<ExecuteCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(fixture_.Start()); }

  // One search of the deposits.
  CManagedObjectPtr<CConfiguratorSources> Search() const {
    auto sources = MakeManaged<CConfiguratorSources>();
    sources->Add(MakeManaged<CConfiguratorSourceLocal>(kSourceMsi, fixture_.DepositContext()));
    EXPECT_EQ(sources->Step(0), kResultDone);
    return sources;
  }
  LONG Execute(const CManagedObjectPtr<CConfiguratorSources>& sources) {
    return MakeManaged<CConfiguratorExecuterMsi>(fixture_.Notifier(), sources, fixture_.Engines())->Execute(0);
  }

  test::ProductDataFixture fixture_;
};

TEST_P(ExecuterMsi, OnlyAnAcceptedPackageIsTakenInAndNothingIsRun) {
  const ExecuteCase& c = GetParam();
  const fs::path package = fixture_.WritePackage();
  ASSERT_TRUE(fixture_.WriteDigestsOf(package, c.sha256_matches));
  const fs::path deposited = fixture_.Deposited();
  if (c.deposited) fs::copy_file(package, deposited);

  const CManagedObjectPtr<CConfiguratorSources> sources = c.sources ? Search() : nullptr;
  EXPECT_EQ(Execute(sources), c.result);

  const std::string check = c.sha256_matches
                                ? Lines({kTextPackageCheckBegins, kTextPackageCheckEnds})
                                : Lines({kTextPackageCheckBegins, kTextPackageRefused, kTextPackageCheckEnds});
  EXPECT_EQ(fixture_.Log(), c.checked ? check : std::string()) << "without a package nothing is checked";
  EXPECT_EQ(fs::exists(fixture_.Transfer() / deposited.filename()), c.taken);
  EXPECT_EQ(Search()->HasPending(kTransferMsi), c.deposited && !c.taken) << "a refused package is checked again";
  EXPECT_FALSE(fs::exists(fixture_.Mark())) << "the package must never be run";
}

const ExecuteCase kExecuteCases[] = {
    {"accepted", true, true, true, kResultDone, true, true},
    {"refused_on_md5_alone", true, true, false, kResultFailed, false, true},
    {"no_package", true, false, true, kResultFailed, false, false},
    {"no_sources", false, true, true, kResultFailed, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExecuterMsi, ::testing::ValuesIn(kExecuteCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelo::configurators
