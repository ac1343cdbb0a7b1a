// The installation-package pull as the configurator list makes it for its
// key, on the build's engines and a deposit folder of the test's own: a
// package that matches the product data is taken in and ends the task; a
// task without an accepted package stays in its finishing stage, so the
// next Step looks again.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "frame/app/profile_settings.h"
#include "frame/app/window_side.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_pull_msi.h"
#include "frame/configurators/configurators.h"
#include "frame/configurators/tests/product_data_fixture.h"

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;

struct PullCase {
  const char* name;
  bool deposited;       // whether the deposit holds the package
  bool sha256_matches;  // else only the MD5 digest does
  LONG result;
  LONG state;
  bool pending_after;
};

void PrintTo(const PullCase& c, std::ostream* out) { *out << c.name; }

class PullMsi : public ::testing::TestWithParam<PullCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture_.Start());
    // The deposits alone: the online service is not this test's.
    kelo::app::CProfileSettings::SetDataFeedSources("1\t2\n");
  }

  test::ProductDataFixture fixture_;
  kelo::app::CWindowSide window_;
};

TEST_P(PullMsi, TheListMakesItForItsKeyAndOnlyAnAcceptedPackageEndsIt) {
  const PullCase& c = GetParam();
  const fs::path package = fixture_.WritePackage();
  ASSERT_TRUE(fixture_.WriteDigestsOf(package, c.sha256_matches));
  const fs::path deposited = fixture_.Deposited();
  if (c.deposited) fs::copy_file(package, deposited);

  auto list = MakeManaged<CConfigurators>(fixture_.Engines(), window_, fixture_.Rights(), fixture_.Program());
  CManagedObjectPtr<CConfigurator> task = list->Get(kKeyPullMsi, true);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->GetKind(), kKindPullMsi);
  EXPECT_EQ(task->GetTransferType(), kTransferTypeMsi);
  EXPECT_FALSE(task->HasPending(0)) << "no sources before a run";
  auto* pull = dynamic_cast<CConfiguratorPullMsi*>(task.Get());
  ASSERT_NE(pull, nullptr);
  pull->SetFeedContext(fixture_.DepositContext());
  task->SetNotifier(fixture_.Notifier());

  EXPECT_EQ(task->Step(0), c.result);
  EXPECT_EQ(task->GetState(), c.state);
  EXPECT_EQ(task->HasPending(0), c.pending_after);
  EXPECT_EQ(fs::exists(fixture_.Transfer() / deposited.filename()), c.result == kResultDone);
  EXPECT_FALSE(fs::exists(fixture_.Mark())) << "the package must never be run";
  task->Close();
  EXPECT_FALSE(task->HasPending(0)) << "Close drops the sources";
}

const PullCase kPullCases[] = {
    {"matching_package", true, true, kResultDone, kStateDone, false},
    {"md5_only_package", true, false, kResultFailed, kStateFinishing, true},
    {"no_package", false, true, kResultFailed, kStateFinishing, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PullMsi, ::testing::ValuesIn(kPullCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelo::configurators
